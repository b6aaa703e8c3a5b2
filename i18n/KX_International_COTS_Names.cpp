/*
 * Maps encoding names to codecs and numbers. Adjusted turns locale-style names into codec names
 * and caches every answer. Installed_Codec tries the adjusted name first and then the name as
 * given. Encoding finds the codec's canonical name among Qt's listed entries, and Name and Names
 * return the table name and the codec's aliases.
 */
#include "i18n/KX_International_COTS.h"

#include "i18n/AsciiCase.h"
#include "i18n/LanguageCodeset.h"

#include <QTextCodec>

#include <map>

namespace {

// The codec a locale-style name implies: a Japanese UTF-8 locale is UTF-8, any ".EUC" locale is
// EUC-JP, any locale of a name of Shift_JIS is Shift_JIS; other names are taken as codec names.
std::string impliedCodecName(std::string const& name)
{
    // Tested first, so it wins over the codeset rules below.
    if (namesShiftJis(name))
        return "Shift_JIS";
    std::string const codeset = asciiUpperCased(std::string(languageCodeset(name)));
    // The prefix test is case-insensitive: "ja_jp.utf8" gives UTF-8, but "de_DE.UTF-8" comes back
    // unchanged and is taken as a codec name.
    if (asciiUpperCased(name).rfind("JA_JP.", 0) == 0 && (codeset == "UTF8" || codeset == "UTF-8"))
        return "UTF-8";
    if (codeset == "EUC")
        return "EUC-JP";
    return name;
}

QTextCodec* codecNamed(std::string const& name)
{
    return QTextCodec::codecForName(QByteArray::fromStdString(name));
}

}  // namespace

std::string KX_International_COTS::Adjusted(std::string name) const
{
    // The seeded names skip impliedCodecName; every other name asked for is added, so the map
    // grows by one entry for each new name.
    static std::map<std::string, std::string> cache = {
        {"ja", "EUC-JP"},         {"japanese", "EUC-JP"},  {"ja_JP.PCK", "Shift_JIS"},
        {"ja_JP.UTF-8", "UTF-8"}, {"ja_JP.utf8", "UTF-8"},
    };
    // try_emplace inserts only when the name is new, and then the implied name replaces the
    // placeholder.
    auto [entry, added] = cache.try_emplace(name, name);
    if (added)
        entry->second = impliedCodecName(name);
    return entry->second;
}

QTextCodec* KX_International_COTS::Installed_Codec(std::string name) const
{
    // Falls back to the name as given when the adjusted name has no codec.
    if (QTextCodec* codec = codecNamed(Adjusted(name)))
        return codec;
    return codecNamed(name);
}

unsigned KX_International_COTS::Encoding(std::string name) const
{
    QTextCodec* codec = Installed_Codec(name);
    if (codec == nullptr)
        return 0;
    U_String const canonical = codec->name().toStdString();
    auto& table = Installed();
    // Only Qt's listed numbers are searched, and a hit also stores the codec in the table.
    for (unsigned number = 1; number <= Total_Encodings() && number < table.size(); ++number) {
        if (table[number].name == canonical) {
            table[number].codec = codec;
            return number;
        }
    }
    return 0;
}

std::string KX_International_COTS::Name(unsigned encoding) const
{
    auto const& table = Installed();
    // Both 0 and any number past the table give the invalid entry's name.
    if (encoding == 0 || encoding >= table.size())
        return "<invalid>";
    return table[encoding].name;
}

std::vector<std::string> KX_International_COTS::Names(unsigned encoding) const
{
    std::vector<std::string> names{Name(encoding)};
    QTextCodec* codec = Codec(encoding);
    if (codec == nullptr)
        return names;
    for (auto const& alias : codec->aliases()) {
        std::string const text = alias.toStdString();
        // Only aliases equal to the table name are dropped; duplicates among the aliases are kept.
        if (text != names.front())
            names.push_back(text);
    }
    return names;
}
