// Every window in one language: the main window, every secondary window, the compare window, a file
// dialog and a message box read in the chosen language only, on a fresh start in it and after a
// switch to it from each other one. And every interactive control of every window has a name that
// says what it does, never an object name.
#include "fcompare.h"
#include "fmain.h"
#include "fnetworksetup.h"
#include "ledithistory.h"
#include "lunitsession.h"
#include "lvenuerooms.h"
#include "ltranslation.h"
#include "presetfiles.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

namespace {

using fx4::i18n::LLanguage;

// Tokens any language may show: units, the unit's own names, preset names, slot names, the program's
// name, the A/B slots.
bool NeutralWord(const QString &w)
{
    static const QSet<QString> words = {
        QStringLiteral("dB"),  QStringLiteral("Hz"),  QStringLiteral("KHz"), QStringLiteral("kHz"),
        QStringLiteral("ms"),  QStringLiteral("s"),   QStringLiteral("M"),   QStringLiteral("K"),
        QStringLiteral("Q"),   QStringLiteral("BBE"), QStringLiteral("DVD"), QStringLiteral("BGM"),
        QStringLiteral("PC"),  QStringLiteral("COM"), QStringLiteral("USB"), QStringLiteral("UDP"),
        QStringLiteral("TCP"), QStringLiteral("IP"),  QStringLiteral("OK"),  QStringLiteral("FX4"),
        QStringLiteral("A"),   QStringLiteral("B"),   QStringLiteral("Default"), QStringLiteral("prs"),
        QStringLiteral("unt"), QStringLiteral("dialout")};
    static const QRegularExpression slot(QStringLiteral("^(U\\d\\d|F\\d\\d|VOX\\d)$"));
    return words.contains(w) || slot.match(w).hasMatch();
}

// The controls named in their own language on purpose: the language entries.
bool OwnLanguage(const QObject *o)
{
    return o && o->objectName().startsWith(QLatin1String("Language"));
}

// The characters only one of the two Chinese catalogues uses, taken from the catalogues themselves:
// where the two translations of an id differ character by character, a character found in one
// catalogue and nowhere in the other belongs to that script.
struct Scripts {
    QSet<QChar> traditionalOnly, simplifiedOnly;
};

std::map<QString, QString> Translations(const QString &language)
{
    std::map<QString, QString> out;
    QFile f(QStringLiteral(FX4_TRANSLATIONS_DIR "/fx4_%1.ts").arg(language));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&f);
    QString id;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("message"))
            id = xml.attributes().value(QLatin1String("id")).toString();
        else if (xml.name() == QLatin1String("translation"))
            out[id] = xml.readElementText();
    }
    return out;
}

const Scripts &ChineseScripts()
{
    static const Scripts scripts = [] {
        Scripts s;
        const auto tw = Translations(QStringLiteral("zh_TW"));
        const auto cn = Translations(QStringLiteral("zh_CN"));
        QString allTw, allCn;
        for (const auto &[id, t] : tw)
            allTw += t;
        for (const auto &[id, t] : cn)
            allCn += t;
        for (const auto &[id, t] : tw) {
            const auto it = cn.find(id);
            if (it == cn.end() || it->second.size() != t.size())
                continue;
            for (qsizetype i = 0; i < t.size(); ++i) {
                const QChar a = t[i], b = it->second[i];
                if (a != b && a.unicode() >= 0x3400 && b.unicode() >= 0x3400 && !allCn.contains(a)
                    && !allTw.contains(b)) {
                    s.traditionalOnly.insert(a);
                    s.simplifiedOnly.insert(b);
                }
            }
        }
        return s;
    }();
    return scripts;
}

// Why a text is not in the language, or empty when it is.
QString Stray(const QString &text, LLanguage language)
{
    static const QRegularExpression id(QStringLiteral("^3[01]\\d{3}$"));
    if (id.match(text.trimmed()).hasMatch())
        return QStringLiteral("a caption id without a text");
    if (language == LLanguage::English) {
        for (QChar c : text) {
            if (c.unicode() >= 0x2e80 && c.unicode() < 0xfe00)
                return QStringLiteral("Chinese character %1").arg(c);
        }
        return {};
    }
    static const QRegularExpression word(QStringLiteral("[A-Za-z][A-Za-z0-9]*"));
    QString plain = text;
    plain.remove(QRegularExpression(QStringLiteral("\\(&?[A-Z]\\)")));      // menu mnemonics
    plain.remove(QRegularExpression(QStringLiteral("[\\w*]+\\.(prs|unt|json)\\b")));  // file names and patterns
    for (auto it = word.globalMatch(plain); it.hasNext();) {
        const QString w = it.next().captured();
        if (!NeutralWord(w))
            return QStringLiteral("English word %1").arg(w);
    }
    const QSet<QChar> &other = language == LLanguage::TraditionalChinese ? ChineseScripts().simplifiedOnly
                                                                         : ChineseScripts().traditionalOnly;
    for (QChar c : text) {
        if (other.contains(c))
            return QStringLiteral("character %1 of the other script").arg(c);
    }
    return {};
}

// Every text a person can read or hear in a window: captions, titles, items, headers, tooltips,
// accessible names and descriptions, menus and their actions.
void CollectTexts(QWidget *window, const std::function<void(const QObject *, const QString &)> &add)
{
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *w : std::as_const(widgets)) {
        if (w->isWindow() && w != window)
            continue;  // another window, walked on its own
        add(w, w->windowTitle());
        add(w, w->toolTip());
        add(w, w->accessibleName());
        add(w, w->accessibleDescription());
        if (auto *l = qobject_cast<QLabel *>(w))
            add(w, l->text());
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            add(w, b->text());
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            add(w, g->title());
        else if (auto *m = qobject_cast<QMenu *>(w))
            add(w, m->title());
        if (auto *c = qobject_cast<QComboBox *>(w)) {
            for (int i = 0; i < c->count(); ++i)
                add(w, c->itemText(i));
        }
        if (auto *t = qobject_cast<QTabWidget *>(w)) {
            for (int i = 0; i < t->count(); ++i)
                add(w, t->tabText(i));
        }
        if (auto *t = qobject_cast<QTableWidget *>(w)) {
            for (int c = 0; c < t->columnCount(); ++c) {
                if (QTableWidgetItem *h = t->horizontalHeaderItem(c))
                    add(w, h->text());
                for (int r = 0; r < t->rowCount(); ++r) {
                    if (QTableWidgetItem *i = t->item(r, c))
                        add(w, i->text());
                }
            }
        }
    }
    for (QAction *a : window->findChildren<QAction *>()) {
        if (a->isSeparator())
            continue;
        add(a, a->text());
        add(a, a->toolTip());
    }
}

class Languages : public testing::Test {
protected:
    void TearDown() override { fx4::i18n::Install(LLanguage::TraditionalChinese); }

    // A main window with its secondary windows, made in the language installed now; a few windows
    // are open, the rest hidden, and the compare window shows differences to a preset file.
    std::unique_ptr<TfmMain> MakeWindow()
    {
        auto w = std::make_unique<TfmMain>();
        w->StartConnectTimer().stop();
        w->SetMessageSink([](const QString &) {});
        w->Session().SetSystemPortSource([] { return QStringList(); });
        w->CreateSecondaryWindows();
        LUnitControl::Image file = LUnitControl().WriteImage();
        file[fx4::OffsetOf("mic", "gain")] = 40;
        file[fx4::OffsetOf("mic", "polarity")] = 1;
        file[fx4::OffsetOf("sub", "lowpass.type")] = 3;
        const QString path = m_dir.filePath(QStringLiteral("compare.prs"));
        EXPECT_TRUE(fx4::SavePresetImage(path, file).ok);
        EXPECT_TRUE(w->CompareWithFile(path));
        // An edit: the Undo item names it, in the language of the moment it is shown.
        w->findChild<QSlider *>(QStringLiteral("tbInAGain"))->setValue(20);
        QCoreApplication::processEvents();
        EXPECT_TRUE(w->EditHistory().CanUndo());
        // Network Setup with a venue of a few rooms, one of them locked.
        fx4::Venue venue;
        venue.rooms = {fx4::VenueRoom{QStringLiteral("101"), QStringLiteral("127.0.0.1"), 0, {}},
                       fx4::VenueRoom{QStringLiteral("102"), QStringLiteral("127.0.0.1"), 4002, QStringLiteral("1234")},
                       fx4::VenueRoom{QStringLiteral("103"), QStringLiteral("::1"), 4003, {}}};
        const QString venuePath = m_dir.filePath(QStringLiteral("venue.json"));
        EXPECT_TRUE(fx4::WriteVenueFile(venuePath, venue).ok);
        LVenueRooms *rooms = w->Windows().fmNetworkSetup->Rooms();
        EXPECT_TRUE(rooms->OpenFile(venuePath));
        EXPECT_TRUE(rooms->AddRoom(fx4::VenueRoom{QStringLiteral("104"), QStringLiteral("127.0.0.1"), 4004, {}}));
        EXPECT_TRUE(rooms->Modified());
        w->show();
        w->Windows().fmNetworkSetup->show();
        return w;
    }

    // The windows a user can meet: the main window, its dialogs, and Qt's own standard dialogs.
    QStringList StrayTexts(TfmMain &main, LLanguage language)
    {
        QStringList stray;
        auto check = [&](const QObject *o, const QString &text) {
            if (text.isEmpty() || OwnLanguage(o))
                return;
            const QString why = Stray(text, language);
            if (!why.isEmpty())
                stray << QStringLiteral("%1 \"%2\": %3").arg(o->objectName(), text, why);
        };
        CollectTexts(&main, check);
        for (QWidget *dialog : main.findChildren<QDialog *>(Qt::FindDirectChildrenOnly))
            CollectTexts(dialog, check);
        // Qt's own dialogs follow the language through Qt's catalogues.
        QMessageBox box(QMessageBox::Information, QStringLiteral("FX4"), QString(), QMessageBox::Ok | QMessageBox::Cancel);
        for (QAbstractButton *b : box.buttons())
            check(b, b->text());
        QFileDialog dialog(&main, QString(), m_dir.path(), TfmMain::PresetFileFilter());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        for (QAbstractButton *b : dialog.findChildren<QAbstractButton *>()) {
            if (b->isVisibleTo(&dialog))
                check(b, b->text());
        }
        for (QLabel *l : dialog.findChildren<QLabel *>()) {
            if (l->isVisibleTo(&dialog))
                check(l, l->text());
        }
        return stray;
    }

    QTemporaryDir m_dir;
};

// In each language: a fresh start in it, and a switch to it from each other language.
TEST_F(Languages, EveryWindowReadsInOneLanguage)
{
    const struct {
        LLanguage language;
        const char *name;
    } languages[] = {{LLanguage::TraditionalChinese, "Traditional Chinese"},
                     {LLanguage::SimplifiedChinese, "Simplified Chinese"},
                     {LLanguage::English, "English"}};
    ASSERT_FALSE(ChineseScripts().traditionalOnly.isEmpty());
    for (const auto &target : languages) {
        SCOPED_TRACE(target.name);
        ASSERT_TRUE(fx4::i18n::Install(target.language));
        {
            std::unique_ptr<TfmMain> main = MakeWindow();
            const QStringList stray = StrayTexts(*main, target.language);
            EXPECT_TRUE(stray.isEmpty()) << "fresh start:\n" << stray.join(QLatin1Char('\n')).toStdString();
            main->close();
        }
        for (const auto &from : languages) {
            if (from.language == target.language)
                continue;
            SCOPED_TRACE(std::string("after a switch from ") + from.name);
            ASSERT_TRUE(fx4::i18n::Install(from.language));
            std::unique_ptr<TfmMain> main = MakeWindow();
            main->SetLanguage(target.language);
            EXPECT_EQ(main->Language(), target.language);
            const QStringList stray = StrayTexts(*main, target.language);
            EXPECT_TRUE(stray.isEmpty()) << stray.join(QLatin1Char('\n')).toStdString();
            main->close();
        }
    }
}

// The check itself tells a stray text: an English word in Chinese, a Chinese character in English,
// a character of the other script, a caption id that found no text.
TEST_F(Languages, StrayTextsAreTold)
{
    EXPECT_FALSE(Stray(QStringLiteral("話筒 Level"), LLanguage::TraditionalChinese).isEmpty());
    EXPECT_TRUE(Stray(QStringLiteral("話筒 +12 dB, U05, BBE"), LLanguage::TraditionalChinese).isEmpty());
    EXPECT_FALSE(Stray(QStringLiteral("Mic 話筒"), LLanguage::English).isEmpty());
    EXPECT_FALSE(Stray(QStringLiteral("30046"), LLanguage::English).isEmpty());
    EXPECT_FALSE(Stray(QStringLiteral("話筒"), LLanguage::SimplifiedChinese).isEmpty());
    EXPECT_FALSE(Stray(QStringLiteral("话筒"), LLanguage::TraditionalChinese).isEmpty());
    EXPECT_TRUE(Stray(QStringLiteral("话筒"), LLanguage::SimplifiedChinese).isEmpty());
}

// --- accessibility -------------------------------------------------------------------------------------

bool Interactive(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::PageTab:
    case QAccessible::MenuItem:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::ScrollBar:
        return true;
    default:
        return false;
    }
}

// "tbInAGain", "bnExpert", "sbBbeAuto", "fmBbe": how object names look, never how a name reads
// (an English caption such as "Save" may be its item's object name too).
bool ObjectNameLike(const QString &name)
{
    static const QRegularExpression camel(QStringLiteral("^[a-z]{1,4}[A-Z][A-Za-z0-9]*$"));
    return camel.match(name).hasMatch();
}

// The interactive controls of a window's accessible tree that are shown and have no name, or an
// object name for one.
QStringList UnnamedControls(QWidget *window)
{
    QStringList found;
    std::function<void(QAccessibleInterface *, const QString &)> walk = [&](QAccessibleInterface *node,
                                                                          const QString &path) {
        if (!node || node->state().invisible)
            return;
        const QString name = node->text(QAccessible::Name);
        QObject *o = node->object();
        const QString where = path + QLatin1Char('/') + (o ? o->objectName() : QString());
        if (Interactive(node->role()) && (name.trimmed().isEmpty() || ObjectNameLike(name)))
            found << QStringLiteral("%1 (role %2) \"%3\"").arg(where).arg(int(node->role())).arg(name);
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i), where);
    };
    walk(QAccessible::queryAccessibleInterface(window), QString());
    return found;
}

// Every interactive control on every page and in every secondary window is named in the window's
// language, for screen readers and UI automation; none is named by its object name.
TEST_F(Languages, EveryInteractiveControlIsNamed)
{
    for (LLanguage language : fx4::i18n::kLanguages) {
        SCOPED_TRACE(fx4::i18n::LocaleName(language).toStdString());
        ASSERT_TRUE(fx4::i18n::Install(language));
        std::unique_ptr<TfmMain> main = MakeWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
        QStringList unnamed;
        // Pages not shown are not in the tree: each in turn.
        auto *tabs = main->findChild<QTabWidget *>(QStringLiteral("pcMenuTab"));
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            unnamed << UnnamedControls(main.get());
        }
        for (QDialog *dialog : main->findChildren<QDialog *>(Qt::FindDirectChildrenOnly)) {
            dialog->show();
            unnamed << UnnamedControls(dialog);
            dialog->hide();
        }
        EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(QLatin1Char('\n')).toStdString();
        // The names are in the language: the level of the mic as a screen reader says it.
        tabs->setCurrentWidget(main->findChild<QWidget *>(QStringLiteral("tsInA")));
        const QString micLevel = language == LLanguage::English            ? QStringLiteral("Mic level")
                                 : language == LLanguage::SimplifiedChinese ? QStringLiteral("话筒音量")
                                                                            : QStringLiteral("話筒音量");
        EXPECT_EQ(main->findChild<QWidget *>(QStringLiteral("tbInAGain"))->accessibleName(), micLevel);
        main->close();
    }
}

}  // namespace
