/*
 * Keeps one process-wide locale record and fills it from a LANG-style setting. A codec found by
 * that name becomes Qt's locale codec and the record takes its table number; otherwise Qt's
 * current locale codec is appended to the installed table under a new number. The language-country
 * code is worked out once and cached.
 */
#include "i18n/KX_International_COTS.h"

#include "i18n/LocalEncoding.h"

#include <QLocale>
#include <QTextCodec>

#include <cstdlib>

KX_International_COTS::MY_Locale_Data& KX_International_COTS::Locale()
{
    static MY_Locale_Data record;
    return record;
}

unsigned KX_International_COTS::Locale_Encoding()
{
    return Locale().encoding;
}

void KX_International_COTS::Update_Codec_From_LANG(U_String const& lang)
{
    auto& record = Locale();
    record.codec = lang.empty() ? nullptr : Installed_Codec(lang);
    if (record.codec != nullptr) {
        QTextCodec::setCodecForLocale(record.codec);
        record.name = record.codec->name().toStdString();
        auto const& table = Installed();
        // The search runs over the whole table, appended entries included; when no entry has the
        // name, the record keeps its earlier number.
        for (unsigned number = 0; number < table.size(); ++number) {
            if (table[number].name == record.name) {
                record.encoding = number;
                break;
            }
        }
        return;
    }
    // The setting names no codec: Qt's own choice stands, recorded under a number of its own.
    record.codec = QTextCodec::codecForLocale();
    record.name = record.codec->name().toStdString();
    auto& table = Installed();
    // Each call that takes this path appends another entry; Encoding(name) never finds such a
    // number, since it searches only 1..Total_Encodings().
    record.encoding = static_cast<unsigned>(table.size());
    table.push_back({record.name, record.codec});
}

std::string KX_International_COTS::LanguageCountryCode() const
{
    LocalEncodingCache& cache = localEncodingCache();
    if (cache.languageCountryOpen) {
        // While NO_LANG_CACHE is set the cache stays open, so the code is worked out again on
        // every call.
        cache.languageCountryOpen = std::getenv("NO_LANG_CACHE") != nullptr;
        char const* lang = std::getenv("LANG");
        // Without LANG the system locale is used.
        QLocale const locale = lang ? QLocale(QString::fromLatin1(lang)) : QLocale::system();
        cache.languageCountry = locale.name().toStdString();
    }
    return cache.languageCountry;
}
