// The caption string table: texts by identifier, English from 30001, Chinese at identifier + 1000.
#pragma once

#include <QHash>
#include <QString>

class LCaptions {
public:
    static constexpr int kChineseOffset = 1000;

    // The table of the editor's resource file, loaded once.
    static LCaptions &Instance();

    // Parses "id<TAB>text" lines; '#' lines and blank lines are skipped.
    static LCaptions FromText(const QString &text);

    // The text of entry id in the current language (id + 1000 while Chinese); empty if missing.
    QString Text(int id) const { return Raw(m_chinese ? id + kChineseOffset : id); }
    // The text stored at exactly this identifier.
    QString Raw(int id) const { return m_table.value(id); }
    bool Contains(int id) const { return m_table.contains(id); }
    int Size() const { return int(m_table.size()); }
    QList<int> Ids() const { return m_table.keys(); }

    bool Chinese() const { return m_chinese; }
    // Also installs the matching catalogue for the texts that come from it.
    void SetChinese(bool on);

private:
    QHash<int, QString> m_table;
    bool m_chinese = true;  // the editor starts with Chinese captions
};
