// The caption catalogues (Traditional and Simplified Chinese, English) and Qt's own translations, installed for the application.
#pragma once

#include <QLocale>
#include <QString>

namespace fx4::i18n {

enum class LLanguage { TraditionalChinese, SimplifiedChinese, English };

// Every language, in the order the language menu lists them.
inline constexpr LLanguage kLanguages[] = {LLanguage::TraditionalChinese, LLanguage::SimplifiedChinese,
                                           LLanguage::English};

// Qt's name of the language: "zh_TW", "zh_CN", "en".
QString LocaleName(LLanguage language);
// The language of a Qt locale name as LocaleName gives it; false for another name.
bool FromName(const QString &name, LLanguage *language);
// The language a first start takes from the system's locale: zh_CN and zh_SG Simplified, zh_TW,
// zh_HK and zh_MO Traditional, any English locale English, anything else Traditional (as the
// unit's own software starts).
LLanguage FromLocale(const QLocale &locale);
// The language's own name ("繁體中文", "简体中文", "English"), the same in every language.
QString NativeName(LLanguage language);

// Replaces the application's translators with the language's catalogue and Qt's own translations
// (standard dialogs, message box buttons), sets the default locale, and lets every window
// re-translate itself (QEvent::LanguageChange) before it returns. False when the catalogue is
// missing; Qt's own translations are taken where the system has them.
bool Install(LLanguage language);
// Installs Traditional Chinese (the unit's own software's language) unless a language is installed.
void EnsureInstalled();
// The language installed last (Traditional Chinese before any).
LLanguage Installed();
// Whether Qt's own translations for the installed language were found (always true for English).
bool QtTranslationsInstalled();

// The English text of a caption id, whatever language is installed; the id itself when the
// catalogue has none.
QString English(const char *id);
// The text of a caption id in the installed language, and in English where none is installed
// (the command line and the simulator install none). Code outside the windows uses it with
// QT_TRID_NOOP, so that lupdate finds the id.
QString Text(const char *id);

}  // namespace fx4::i18n
