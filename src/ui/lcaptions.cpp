// Loading of the caption string table from the editor's resources.
#include "lcaptions.h"

#include "ltranslation.h"

#include <QFile>
#include <QStringList>

LCaptions &LCaptions::Instance()
{
    // Built on the first call only; a missing or unreadable resource leaves the table empty.
    static LCaptions table = [] {
        QFile f(QStringLiteral(":/fx4/captions.txt"));
        if (!f.open(QIODevice::ReadOnly))
            return LCaptions();
        return FromText(QString::fromUtf8(f.readAll()));
    }();
    // Installs the Chinese catalogue once, to match m_chinese starting true.
    static const bool installed = fx4::i18n::Install(fx4::i18n::LLanguage::TraditionalChinese);
    Q_UNUSED(installed);
    return table;
}

LCaptions LCaptions::FromText(const QString &text)
{
    LCaptions c;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        // Accepts files with CRLF line ends.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const int tab = int(line.indexOf(QLatin1Char('\t')));
        // Lines with no tab, or with nothing before the tab, are skipped.
        if (tab <= 0)
            continue;
        bool ok = false;
        const int id = line.left(tab).toInt(&ok);
        // A non-numeric id skips the line, and a repeated id keeps the later text; "30001\tOK"
        // stores "OK" at 30001, and any further tabs stay part of the text.
        if (ok)
            c.m_table.insert(id, line.mid(tab + 1));
    }
    return c;
}

void LCaptions::SetChinese(bool on)
{
    const bool changed = on != m_chinese;
    m_chinese = on;
    // Only the shared table switches the installed catalogue, and only when the setting actually
    // changes.
    if (changed && this == &Instance())
        fx4::i18n::Install(on ? fx4::i18n::LLanguage::TraditionalChinese : fx4::i18n::LLanguage::English);
}
