// Language entries, first-start language from the locale, remembered language.
#include "llanguageswitch.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QSettings>

namespace {
using fx4::i18n::LLanguage;

// The current key stores the language's locale name; Remember writes it and StartLanguage reads it
// back through FromName.
constexpr char kLanguageKey[] = "view/language";
// An older boolean key: StartLanguage reads true as Traditional Chinese and false as English, and
// Remember deletes it once the new key is written.
constexpr char kOldChineseKey[] = "view/chinese";

QString EntryName(LLanguage language)
{
    switch (language) {
    case LLanguage::TraditionalChinese: return QStringLiteral("LanguageZhTw");
    case LLanguage::SimplifiedChinese: return QStringLiteral("LanguageZhCn");
    case LLanguage::English: return QStringLiteral("LanguageEn");
    }
    // Reached only for a value outside the three cases, which gives the entry an empty object
    // name.
    return {};
}
}  // namespace

LLanguageSwitch::LLanguageSwitch(QObject *parent) : QObject(parent), m_group(new QActionGroup(this))
{
    m_group->setExclusive(true);
    for (LLanguage l : fx4::i18n::kLanguages) {
        auto *a = new QAction(fx4::i18n::NativeName(l), m_group);
        a->setObjectName(EntryName(l));
        a->setCheckable(true);
        // Entry finds an action by comparing this stored integer with the language.
        a->setData(int(l));
        // Select runs before the signal, so listeners already see the new language installed.
        connect(a, &QAction::triggered, this, [this, l] {
            Select(l);
            emit languageChosen(l);
        });
    }
    Check(fx4::i18n::Installed());
}

void LLanguageSwitch::AddTo(QMenu *menu)
{
    menu->addActions(m_group->actions());
}

QAction *LLanguageSwitch::Entry(LLanguage language) const
{
    for (QAction *a : m_group->actions()) {
        if (a->data().toInt() == int(language))
            return a;
    }
    return nullptr;
}

void LLanguageSwitch::Select(LLanguage language)
{
    if (language != fx4::i18n::Installed())
        fx4::i18n::Install(language);
    Check(language);
}

void LLanguageSwitch::Check(LLanguage language)
{
    if (QAction *a = Entry(language))
        a->setChecked(true);
}

LLanguageSwitch::LLanguage LLanguageSwitch::StartLanguage(const QSettings &settings, const QLocale &system)
{
    LLanguage language;
    // The new key wins. The old key counts only when the new one is absent or FromName rejects it,
    // and the locale only when neither is usable.
    if (fx4::i18n::FromName(settings.value(QLatin1String(kLanguageKey)).toString(), &language))
        return language;
    const QVariant chinese = settings.value(QLatin1String(kOldChineseKey));
    if (chinese.isValid())
        return chinese.toBool() ? LLanguage::TraditionalChinese : LLanguage::English;
    return fx4::i18n::FromLocale(system);
}

void LLanguageSwitch::Remember(QSettings &settings, LLanguage language)
{
    settings.setValue(QLatin1String(kLanguageKey), fx4::i18n::LocaleName(language));
    settings.remove(QLatin1String(kOldChineseKey));
}
