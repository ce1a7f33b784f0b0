// TfmMain: keyboard shortcuts, menu mnemonics and the accessible names of the window's own parts.
#include "fmain.h"

#include "lcaptions.h"

#include <QAction>
#include <QDialog>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace {
// Top-level menus and the letter that opens each with Alt.
struct MenuKey {
    const char *name;
    char letter;
};
constexpr MenuKey kMenuKeys[] = {{"File", 'F'}, {"Edit", 'E'}, {"View", 'V'}, {"Action", 'T'}, {"Help", 'H'}};
}  // namespace

void TfmMain::BuildShortcuts()
{
    const struct {
        const char *action;
        QKeySequence keys;
    } shortcuts[] = {
        {"Open", QKeySequence(QKeySequence::Open)},
        {"Save", QKeySequence(QKeySequence::Save)},
        {"Exit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"About1", QKeySequence(Qt::Key_F1)},
    };
    for (const auto &s : shortcuts) {
        if (auto *a = findChild<QAction *>(QString::fromLatin1(s.action))) {
            a->setShortcut(s.keys);
            a->setShortcutContext(Qt::WindowShortcut);
            addAction(a);  // active also while the menu bar is closed
        }
    }
}

void TfmMain::ApplyMnemonics()
{
    const bool chinese = LCaptions::Instance().Chinese();
    for (const MenuKey &k : kMenuKeys) {
        auto *menu = findChild<QMenu *>(QString::fromLatin1(k.name));
        if (!menu || menu->title().contains(QLatin1Char('&')))
            continue;
        // English marks the letter in the word; Chinese adds it in brackets, as Chinese menus do.
        const QString title = menu->title();
        if (chinese)
            menu->setTitle(title + QStringLiteral("(&%1)").arg(QLatin1Char(k.letter)));
        else
            menu->setTitle(QLatin1Char('&') + title);
    }
    // Tool bar buttons say in the window's language what they do.
    const LCaptions &t = LCaptions::Instance();
    const struct {
        const char *button;
        int id;
    } buttons[] = {{"bnOpen", 30002}, {"bnSave", 30003}, {"bnHelp", 30014}};
    for (const auto &b : buttons) {
        if (auto *w = findChild<QToolButton *>(QString::fromLatin1(b.button))) {
            w->setToolTip(t.Text(b.id));
            w->setAccessibleName(t.Text(b.id));
        }
    }
    if (m_bnConnect) {
        m_bnConnect->setToolTip(m_connect->text());
        m_bnConnect->setAccessibleName(m_connect->text());
    }
    m_toolBar->setWindowTitle(t.Text(30010));
    setAccessibleName(t.Text(30374));
    m_pcMenuTab->setAccessibleName(t.Text(30374));
    for (int i = 0; i < 3; ++i)
        m_panel[i]->setAccessibleName(i == 0 ? t.Text(30409) : m_panel[i]->text());
    for (QDialog *d : findChildren<QDialog *>(Qt::FindDirectChildrenOnly))
        d->setAccessibleName(d->windowTitle());
}
