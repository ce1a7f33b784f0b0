// TfmMain: captions of the window in the installed language, the language entries, and the
// re-translation when another language is installed.
#include "fmain.h"

#include "channelcontrols.h"
#include "editcontroller.h"
#include "presetcontroller.h"
#include "statuscontroller.h"
#include "transfercontroller.h"
#include "leqediting.h"
#include "llanguageswitch.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>

namespace {
// Caption entries of the main window's own controls and menus (object name, string id).
struct CaptionEntry {
    const char *name;
    const char *id;
};
constexpr CaptionEntry kCaptions[] = {
    //% "File"
    {"File", QT_TRID_NOOP("30001")},
    //% "Open"
    {"Open", QT_TRID_NOOP("30002")},
    //% "Save"
    {"Save", QT_TRID_NOOP("30003")},
    //% "Upload"
    {"Upload", QT_TRID_NOOP("30004")},
    //% "Download"
    {"Download", QT_TRID_NOOP("30005")},
    //% "Factory Default"
    {"FactoryDefault", QT_TRID_NOOP("30006")},
    //% "Exit"
    {"Exit", QT_TRID_NOOP("30007")},
    //% "View"
    {"View", QT_TRID_NOOP("30008")},
    //% "Status Bar"
    {"StatusBar1", QT_TRID_NOOP("30009")},
    //% "Tool Bar"
    {"ToolBar1", QT_TRID_NOOP("30010")},
    //% "Tools"
    {"Action", QT_TRID_NOOP("30011")},
    //% "COM Setup"
    {"COMSetup", QT_TRID_NOOP("30012")},
    //% "Help"
    {"Help", QT_TRID_NOOP("30014")},
    //% "About"
    {"About1", QT_TRID_NOOP("30015")},
    //% "Status"
    {"WorkingStatus", QT_TRID_NOOP("30098")},
    //% "Status"
    {"lbWorkingStatus", QT_TRID_NOOP("30098")},
    //% "Operation Lock"
    {"LockSetup", QT_TRID_NOOP("30101")},
    //% "Exciter"
    {"gbExciter", QT_TRID_NOOP("30960")},
    //% "BBE"
    {"gbBBE", QT_TRID_NOOP("30961")},
    //% "Level Display"
    {"LevelDisplay", QT_TRID_NOOP("30102")},
    //% "Network Setup"
    {"NetworkSetup", QT_TRID_NOOP("30970")},
    //% "Memorize"
    {"Memorize", QT_TRID_NOOP("30031")},
    //% "Memorize"
    {"cbMemorize", QT_TRID_NOOP("30031")},
    //% "Forget"
    {"Forget", QT_TRID_NOOP("30032")},
    //% "Forget"
    {"cbForget", QT_TRID_NOOP("30032")},
    //% "U01"
    {"U01", QT_TRID_NOOP("30033")},
    //% "U01"
    {"cbU01", QT_TRID_NOOP("30033")},
    //% "Store"
    {"bStore", QT_TRID_NOOP("30022")},
    //% "Recall"
    {"bRecall", QT_TRID_NOOP("30023")},
    //% "Number"
    {"lPstNum", QT_TRID_NOOP("30026")},
    //% "Name"
    {"lPstName", QT_TRID_NOOP("30025")},
    //% "Preset"
    {"gbPreset", QT_TRID_NOOP("30027")},
    //% "Exciter"
    {"Exciter", QT_TRID_NOOP("30960")},
    //% "Reverb"
    {"Reverb1", QT_TRID_NOOP("30241")},
    //% "Phaser"
    {"Phaser1", QT_TRID_NOOP("30650")},
    //% "Clear"
    {"bnClear", QT_TRID_NOOP("30651")},
};
// Tab pages and their caption entries, in tab order.
constexpr CaptionEntry kPages[] = {
    //% "Preset"
    {"tsPreset", QT_TRID_NOOP("30027")},
    //% "Gain"
    {"tsGain", QT_TRID_NOOP("30108")},
    //% "Mic"
    {"tsInA", QT_TRID_NOOP("30016")},
    //% "Music"
    {"tsInB", QT_TRID_NOOP("30017")},
    //% "L/R"
    {"tsOut1", QT_TRID_NOOP("30018")},
    //% "Center"
    {"tsOut2", QT_TRID_NOOP("30107")},
    //% "Woofer"
    {"tsOut3", QT_TRID_NOOP("30020")},
    //% "Effect"
    {"tsEffect", QT_TRID_NOOP("30021")},
};

void SetCaption(QObject *o, const QString &text)
{
    if (auto *a = qobject_cast<QAction *>(o))
        a->setText(text);
    else if (auto *m = qobject_cast<QMenu *>(o))
        m->setTitle(text);
    else if (auto *b = qobject_cast<QAbstractButton *>(o))
        b->setText(text);
    else if (auto *l = qobject_cast<QLabel *>(o))
        l->setText(text);
    else if (auto *g = qobject_cast<QGroupBox *>(o))
        g->setTitle(text);
}

}  // namespace

fx4::i18n::LLanguage TfmMain::Language() const
{
    return fx4::i18n::Installed();
}

void TfmMain::SetLanguage(fx4::i18n::LLanguage language)
{
    if (QAction *entry = m_languages->Entry(language))
        entry->trigger();
}

QString TfmMain::PresetFileFilter()
{
    //% "Preset files (*.prs)"
    return qtTrId("30313");
}

QString TfmMain::UnitFileFilter()
{
    //% "Whole-unit files (*.unt)"
    return qtTrId("30664");
}

void TfmMain::changeEvent(QEvent *e)
{
    // Installing a language's catalogue re-translates every window, this one here.
    if (e->type() == QEvent::LanguageChange)
        ApplyLanguage();
    QMainWindow::changeEvent(e);
}

void TfmMain::ApplyLanguage()
{
    const bool chinese = fx4::i18n::Installed() != fx4::i18n::LLanguage::English;
    const struct {
        const char *name;
        int chineseWidth, englishWidth;
    } widths[] = {{"plStatus", 553, 403}, {"cbU01", 219, 50}, {"stStatus", 558, 420}};
    for (const auto &w : widths) {
        if (auto *c = findChild<QWidget *>(QString::fromLatin1(w.name)))
            c->setFixedWidth(chinese ? w.chineseWidth : w.englishWidth);
    }
    for (const CaptionEntry &e : kCaptions) {
        const QString name = QString::fromLatin1(e.name);
        for (QObject *o : findChildren<QObject *>(name))
            SetCaption(o, qtTrId(e.id));
    }
    //% "Scroll the page up and down"
    const QString vertical = qtTrId("30679");
    //% "Scroll the page left and right"
    const QString horizontal = qtTrId("30680");
    for (const CaptionEntry &e : kPages) {
        QWidget *page = m_pcMenuTab->findChild<QWidget *>(QString::fromLatin1(e.name));
        if (!page)
            continue;
        m_pcMenuTab->setTabText(m_pcMenuTab->indexOf(page), qtTrId(e.id));
        if (auto *scroll = page->findChild<QScrollArea *>()) {
            scroll->verticalScrollBar()->setAccessibleName(vertical);
            scroll->horizontalScrollBar()->setAccessibleName(horizontal);
        }
    }
    m_status->ApplyLanguage();
    m_presets->ApplyLanguage();
    m_transfers->ApplyLanguage();
    m_controls->ApplyLanguage();
    m_eq->ApplyLanguage();
    m_edits->ApplyLanguage();
    ApplyMnemonics();
}

