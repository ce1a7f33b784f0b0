// The language entries of the Tools menu, the language of a first start, and the remembered choice.
#pragma once

#include "ltranslation.h"

#include <QObject>

class QAction;
class QActionGroup;
class QMenu;
class QSettings;

class LLanguageSwitch : public QObject {
    Q_OBJECT
public:
    using LLanguage = fx4::i18n::LLanguage;

    explicit LLanguageSwitch(QObject *parent = nullptr);

    // Adds one checkable entry per language to the menu, each named in its own language (so a
    // reader finds theirs whatever the editor shows), the installed one checked.
    void AddTo(QMenu *menu);
    // The entry of a language (object names "LanguageZhTw", "LanguageZhCn", "LanguageEn").
    QAction *Entry(LLanguage language) const;
    // Installs the language (every window re-translates itself) and checks its entry.
    void Select(LLanguage language);

    // The language of a start: the remembered choice, or on a first start the system's locale.
    // A choice remembered by earlier versions as Chinese or English is taken too.
    static LLanguage StartLanguage(const QSettings &settings, const QLocale &system);
    // Remembers the choice for the next start.
    static void Remember(QSettings &settings, LLanguage language);

signals:
    // The user picked a language in the menu (after it is installed).
    void languageChosen(LLanguage language);

private:
    void Check(LLanguage language);
    QActionGroup *m_group;
};
