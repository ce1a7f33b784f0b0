// The caption catalogues: every entry translated in each language with the same placeholders, the
// captions quoted for the unit's software exact, Simplified Chinese with mainland wording, and the
// language a start takes.
#include "llanguageswitch.h"
#include "ltranslation.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using fx4::i18n::LLanguage;

// One message of a catalogue: the English source, the translation, and whether the translation
// counts as done.
struct Entry {
    QString source;
    QString translation;
    bool finished = false;
};

// The messages of a catalogue source file by id.
std::map<QString, Entry> ReadCatalogue(const QString &language)
{
    // Messages keyed by their id attribute, read from the language's .ts file in the build's
    // translations directory; a file that cannot be opened is reported as a test failure with its
    // name.
    std::map<QString, Entry> out;
    QFile f(QStringLiteral(FX4_TRANSLATIONS_DIR "/fx4_%1.ts").arg(language));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    QXmlStreamReader xml(&f);
    // Holds the id of the latest message element; the source and translation elements that follow
    // are filed under it, so they must come after their message's start tag, as in the .ts layout.
    QString id;
    while (!xml.atEnd()) {
        // Only start tags matter; end tags, text and comments are stepped over.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("message")) {
            id = xml.attributes().value(QLatin1String("id")).toString();
        } else if (xml.name() == QLatin1String("source")) {
            out[id].source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            // Done only when the translation element has no type attribute, so a Qt Linguist
            // marker such as type="unfinished" leaves the entry unfinished.
            out[id].finished = type.isEmpty();
            // readElementText reads up to the closing tag, so the loop resumes after this element.
            out[id].translation = xml.readElementText();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return out;
}

// The %N placeholders of a text, sorted so a translation may reorder them: "%2 of %1" and "%1 ...
// %2" both give [%1, %2]. Repeats stay in the list, so their count must match too; only one digit
// is taken, so "%10" reads as "%1".
QStringList Placeholders(const QString &text)
{
    static const QRegularExpression arg(QStringLiteral("%\\d"));
    QStringList found;
    for (auto it = arg.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    found.sort();
    return found;
}

TEST(Captions, EveryEntryIsTranslatedWithItsPlaceholders)
{
    const std::map<QString, Entry> english = ReadCatalogue(QStringLiteral("en"));
    // Guards against a missing or truncated English catalogue, which would otherwise leave the
    // loop below with little or nothing to compare.
    ASSERT_GT(english.size(), 300u);
    for (const char *language : {"zh_TW", "zh_CN"}) {
        SCOPED_TRACE(language);
        const std::map<QString, Entry> chinese = ReadCatalogue(QString::fromLatin1(language));
        // Equal sizes, together with every English id being found below, mean both catalogues hold
        // exactly the same ids.
        EXPECT_EQ(chinese.size(), english.size()) << "the catalogues list the same ids";
        for (const auto &[id, e] : english) {
            ASSERT_FALSE(e.source.isEmpty()) << id.toStdString() << ": the code gives no English text";
            const auto it = chinese.find(id);
            ASSERT_NE(it, chinese.end()) << id.toStdString();
            // A translation passes only when it is marked done and has text.
            EXPECT_TRUE(it->second.finished && !it->second.translation.isEmpty()) << id.toStdString();
            // Compares the sorted placeholder lists, so the order may differ but the set and the
            // counts may not.
            EXPECT_EQ(Placeholders(it->second.translation), Placeholders(e.source)) << id.toStdString();
        }
    }
}

TEST(Captions, QuotedTextsAndMainlandWording)
{
    // Each case installs a language and looks the id up through qtTrId, so the text comes from the
    // installed catalogue, not from English.
    const struct {
        LLanguage language;
        const char *id;
        const char *text;
    } cases[] = {
        {LLanguage::TraditionalChinese, "30001", "文件"},
        {LLanguage::TraditionalChinese, "30002", "打開PC的預設文件"},
        {LLanguage::TraditionalChinese, "30033", "斷電不記憶且開機默認U01"},
        {LLanguage::TraditionalChinese, "30046", "音量"},
        {LLanguage::TraditionalChinese, "30244", "回聲音量"},  // "Level" of the echo, not the channel's
        {LLanguage::TraditionalChinese, "30089", "斷線"},
        {LLanguage::TraditionalChinese, "30101", "操作鎖"},
        {LLanguage::TraditionalChinese, "30200", "音樂激勵設定"},
        {LLanguage::TraditionalChinese, "30225", "自動狀態下話筒打開時將自動關閉激勵效果"},
        {LLanguage::English, "30001", "File"},
        {LLanguage::English, "30054", "   Limit"},
        {LLanguage::English, "30028", "Mic&&Music"},
        {LLanguage::English, "30089", "Disconnect"},
        {LLanguage::English, "30620", "COM Port Error!!"},
        {LLanguage::English, "30630", " The unit type is unmatched!! "},
        {LLanguage::SimplifiedChinese, "30016", "话筒"},
        {LLanguage::SimplifiedChinese, "30027", "预设"},
        {LLanguage::SimplifiedChinese, "30314", "设备连接中"},
        {LLanguage::SimplifiedChinese, "30008", "视图"},
        {LLanguage::SimplifiedChinese, "30090", "连接"},
        {LLanguage::SimplifiedChinese, "30012", "串口设置"},
    };
    for (const auto &c : cases) {
        // Install reports whether the catalogue was loaded; a failure stops the test rather than
        // comparing against an untranslated id.
        ASSERT_TRUE(fx4::i18n::Install(c.language));
        EXPECT_EQ(qtTrId(c.id), QString::fromUtf8(c.text)) << c.id;
        // Whatever is installed, the English text is at hand (the command line's words).
        EXPECT_FALSE(fx4::i18n::English(c.id).isEmpty());
    }
    EXPECT_EQ(fx4::i18n::English("30089"), QStringLiteral("Disconnect"));
    // An id with no English entry comes back as the id itself.
    EXPECT_EQ(fx4::i18n::English("99999"), QStringLiteral("99999"));
    // Leaves Traditional Chinese installed, the state the other tests end in as well.
    fx4::i18n::Install(LLanguage::TraditionalChinese);
}

// Qt's own dialogs and buttons follow: Qt's catalogue for the language is found and used.
TEST(Captions, QtOwnTranslationsFollowTheLanguage)
{
    ASSERT_TRUE(fx4::i18n::Install(LLanguage::SimplifiedChinese));
    // With Chinese installed, Qt's own catalogue must be loaded too, and its "Cancel" in the
    // platform theme context is then no longer the English word.
    EXPECT_TRUE(fx4::i18n::QtTranslationsInstalled());
    const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
    EXPECT_NE(cancel, QStringLiteral("Cancel"));
    ASSERT_TRUE(fx4::i18n::Install(LLanguage::English));
    // Switching to English drops Qt's translation, so the word is back in English.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    fx4::i18n::Install(LLanguage::TraditionalChinese);
}

TEST(Captions, StartLanguageFromTheRememberedChoiceOrTheLocale)
{
    // A fresh settings file in a temporary directory, removed along with it, so no earlier choice
    // is remembered.
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("start.ini")), QSettings::IniFormat);
    const struct {
        const char *locale;
        LLanguage expected;
    } firstStarts[] = {
        {"zh_CN", LLanguage::SimplifiedChinese},   {"zh_SG", LLanguage::SimplifiedChinese},
        {"zh_TW", LLanguage::TraditionalChinese},  {"zh_HK", LLanguage::TraditionalChinese},
        {"zh_MO", LLanguage::TraditionalChinese},  {"en_US", LLanguage::English},
        {"en_GB", LLanguage::English},             {"en_AU", LLanguage::English},
        {"de_DE", LLanguage::TraditionalChinese},  {"ja_JP", LLanguage::TraditionalChinese},
        {"C", LLanguage::TraditionalChinese},
    };
    // With nothing remembered, the locale decides: zh_CN and zh_SG give Simplified, zh_TW, zh_HK
    // and zh_MO give Traditional, the English locales give English, and the other locales, C
    // included, fall back to Traditional Chinese.
    for (const auto &c : firstStarts)
        EXPECT_EQ(LLanguageSwitch::StartLanguage(settings, QLocale(QString::fromLatin1(c.locale))), c.expected)
            << c.locale;
    // A remembered choice wins over the locale; the choice of earlier versions is read too.
    LLanguageSwitch::Remember(settings, LLanguage::SimplifiedChinese);
    EXPECT_EQ(LLanguageSwitch::StartLanguage(settings, QLocale(QStringLiteral("en_US"))), LLanguage::SimplifiedChinese);
    // clear removes the remembered choice, so only the older key set next is seen.
    settings.clear();
    // The older key holding false is read as English, even against a Chinese locale.
    settings.setValue(QStringLiteral("view/chinese"), false);
    EXPECT_EQ(LLanguageSwitch::StartLanguage(settings, QLocale(QStringLiteral("zh_CN"))), LLanguage::English);
    LLanguageSwitch::Remember(settings, LLanguage::TraditionalChinese);
    // Remember replaces the older key, so it no longer competes with the new choice.
    EXPECT_FALSE(settings.contains(QStringLiteral("view/chinese")));
    EXPECT_EQ(LLanguageSwitch::StartLanguage(settings, QLocale(QStringLiteral("en_US"))), LLanguage::TraditionalChinese);
}

}  // namespace
