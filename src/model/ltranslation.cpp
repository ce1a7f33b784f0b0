// Installing the caption catalogue and Qt's own translations of a language; the English catalogue for fixed words.
#include "ltranslation.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace fx4::i18n {

namespace {

struct InstalledState {
    // Until Install succeeds captions stays null, language reads as Traditional Chinese, and
    // qtFound reads true.
    LLanguage language = LLanguage::TraditionalChinese;
    std::unique_ptr<QTranslator> captions;
    std::unique_ptr<QTranslator> qt;
    bool qtFound = true;
};

InstalledState &State()
{
    // A function-local static, built on first use and shared by every function here.
    static InstalledState state;
    return state;
}

QString CataloguePath(LLanguage language)
{
    // e.g. Simplified Chinese gives ":/i18n/fx4_zh_CN.qm".
    return QStringLiteral(":/i18n/fx4_%1.qm").arg(LocaleName(language));
}

}  // namespace

QString LocaleName(LLanguage language)
{
    switch (language) {
    case LLanguage::TraditionalChinese: return QStringLiteral("zh_TW");
    case LLanguage::SimplifiedChinese: return QStringLiteral("zh_CN");
    case LLanguage::English: return QStringLiteral("en");
    }
    // Values outside the enum fall back to Traditional Chinese.
    return QStringLiteral("zh_TW");
}

bool FromName(const QString &name, LLanguage *language)
{
    for (LLanguage l : kLanguages) {
        // Names must match exactly, e.g. "en" gives English but "en_US" does not; on false
        // *language is left untouched.
        if (LocaleName(l) == name) {
            *language = l;
            return true;
        }
    }
    return false;
}

LLanguage FromLocale(const QLocale &locale)
{
    if (locale.language() == QLocale::English)
        return LLanguage::English;
    if (locale.language() == QLocale::Chinese) {
        // Script decides first; without one, China and Singapore read as Simplified, any other
        // territory as Traditional, and any other language as Traditional Chinese.
        if (locale.script() == QLocale::SimplifiedHanScript)
            return LLanguage::SimplifiedChinese;
        if (locale.script() == QLocale::TraditionalHanScript)
            return LLanguage::TraditionalChinese;
        switch (locale.territory()) {
        case QLocale::China:
        case QLocale::Singapore: return LLanguage::SimplifiedChinese;
        default: return LLanguage::TraditionalChinese;
        }
    }
    return LLanguage::TraditionalChinese;
}

QString NativeName(LLanguage language)
{
    switch (language) {
    case LLanguage::TraditionalChinese: return QString::fromUtf8("繁體中文");
    case LLanguage::SimplifiedChinese: return QString::fromUtf8("简体中文");
    case LLanguage::English: return QStringLiteral("English");
    }
    return {};
}

bool Install(LLanguage language)
{
    InstalledState &s = State();
    auto captions = std::make_unique<QTranslator>();
    // A catalogue that fails to load leaves the installed translators and state as they were.
    if (!captions->load(CataloguePath(language)))
        return false;
    std::unique_ptr<QTranslator> qt;
    bool qtFound = true;
    // English loads no Qt catalogue; a missing Qt catalogue does not fail Install and is only
    // recorded in qtFound.
    if (language != LLanguage::English) {
        qt = std::make_unique<QTranslator>();
        qtFound = qt->load(QStringLiteral("qtbase_") + LocaleName(language),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        if (!qtFound)
            qt.reset();
    }
    // Old translators are removed before the unique_ptrs are replaced, since replacing them
    // deletes the translators.
    if (s.captions)
        QCoreApplication::removeTranslator(s.captions.get());
    if (s.qt)
        QCoreApplication::removeTranslator(s.qt.get());
    s.captions = std::move(captions);
    s.qt = std::move(qt);
    s.qtFound = qtFound;
    s.language = language;
    QCoreApplication::installTranslator(s.captions.get());
    if (s.qt)
        QCoreApplication::installTranslator(s.qt.get());
    QLocale::setDefault(QLocale(LocaleName(language)));
    // Every window re-translates itself now, not at some later turn of the event loop.
    if (QCoreApplication::instance())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    return true;
}

void EnsureInstalled()
{
    // If this install fails captions stays null and Text falls back to English.
    if (!State().captions)
        Install(LLanguage::TraditionalChinese);
}

LLanguage Installed()
{
    return State().language;
}

bool QtTranslationsInstalled()
{
    return State().qtFound;
}

QString English(const char *id)
{
    // The English catalogue is loaded once and then shared; if it fails to load, English returns
    // the ids.
    static const std::unique_ptr<QTranslator> english = [] {
        auto t = std::make_unique<QTranslator>();
        if (!t->load(CataloguePath(LLanguage::English)))
            t.reset();
        return t;
    }();
    QString text = english ? english->translate(nullptr, id) : QString();
    // The id itself is returned when the catalogue is missing or has no text for it.
    return text.isEmpty() ? QString::fromLatin1(id) : text;
}

QString Text(const char *id)
{
    // qtTrId is used only once a catalogue is installed; before that the English catalogue
    // answers.
    return State().captions ? qtTrId(id) : English(id);
}

}  // namespace fx4::i18n
