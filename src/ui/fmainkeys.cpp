// TfmMain: keyboard shortcuts, menu mnemonics and the accessible names of the window's own parts.
#include "fmain.h"

#include "ltranslation.h"

#include <QAction>
#include <QCoreApplication>
#include <QProgressBar>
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

// A text of Qt's own catalogue (they are Qt's words, not the editor's: kept out of its catalogues).
QString QtText(const char *context, const char *source)
{
    return QCoreApplication::translate(context, source);
}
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
    const bool english = fx4::i18n::Installed() == fx4::i18n::LLanguage::English;
    for (const MenuKey &k : kMenuKeys) {
        auto *menu = findChild<QMenu *>(QString::fromLatin1(k.name));
        if (!menu || menu->title().contains(QLatin1Char('&')))
            continue;
        // English marks the letter in the word; Chinese adds it in brackets, as Chinese menus do.
        const QString title = menu->title();
        if (english)
            menu->setTitle(QLatin1Char('&') + title);
        else
            menu->setTitle(title + QStringLiteral("(&%1)").arg(QLatin1Char(k.letter)));
    }
    // Tool bar buttons say in the window's language what they do.
    const struct {
        const char *button;
        const char *id;
    } buttons[] = {
        //% "Open"
        {"bnOpen", QT_TRID_NOOP("30002")},
        //% "Save"
        {"bnSave", QT_TRID_NOOP("30003")},
        //% "Help"
        {"bnHelp", QT_TRID_NOOP("30014")},
    };
    for (const auto &b : buttons) {
        if (auto *w = findChild<QToolButton *>(QString::fromLatin1(b.button))) {
            w->setText(qtTrId(b.id));
            w->setToolTip(qtTrId(b.id));
            w->setAccessibleName(qtTrId(b.id));
        }
    }
    //% "Tool Bar"
    m_toolBar->setWindowTitle(qtTrId("30010"));
    //% "Main window"
    const QString mainWindow = qtTrId("30374");
    setAccessibleName(mainWindow);
    //% "Pages"
    m_pcMenuTab->setAccessibleName(qtTrId("30662"));
    // Qt names the tab bar's scroll buttons once, when it makes them: name them again in the
    // language of the moment, with Qt's own words.
    for (QToolButton *b : m_pcMenuTab->findChildren<QToolButton *>()) {
        if (b->objectName() == QLatin1String("ScrollLeftButton"))
            b->setAccessibleName(QtText("QTabBar", "Scroll Left"));
        else if (b->objectName() == QLatin1String("ScrollRightButton"))
            b->setAccessibleName(QtText("QTabBar", "Scroll Right"));
    }
}
