// locale.cpp - languages and their abbreviated names (GetLocaleInfoA,
// GetUserDefaultLangID and their kin).
//
// One table of languages: the language id, the platform's three-letter
// abbreviation (language, then country or variant letter) and the POSIX
// name that selects it. The user's language comes from a setting or the
// environment and falls back to US English, so every machine can answer.
#include "kernel/kernel_p.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Language {
    LANGID      id;
    const char* abbrev;   // LOCALE_SABBREVLANGNAME
    const char* posix;    // language_COUNTRY
};

const Language kLanguages[] = {
    { 0x0409, "ENU", "en_US" },
    { 0x0809, "ENG", "en_GB" },
    { 0x0C09, "ENA", "en_AU" },
    { 0x1009, "ENC", "en_CA" },
    { 0x1409, "ENZ", "en_NZ" },
    { 0x1809, "ENI", "en_IE" },
    { 0x0407, "DEU", "de_DE" },
    { 0x0807, "DES", "de_CH" },
    { 0x0C07, "DEA", "de_AT" },
    { 0x1007, "DEL", "de_LU" },
    { 0x1407, "DEC", "de_LI" },
    { 0x040C, "FRA", "fr_FR" },
    { 0x080C, "FRB", "fr_BE" },
    { 0x0C0C, "FRC", "fr_CA" },
    { 0x100C, "FRS", "fr_CH" },
    { 0x140C, "FRL", "fr_LU" },
    { 0x040A, "ESP", "es_ES" },
    { 0x080A, "ESM", "es_MX" },
    { 0x0C0A, "ESN", nullptr },   // Spanish, modern sort: no POSIX name of its own
    { 0x0410, "ITA", "it_IT" },
    { 0x0810, "ITS", "it_CH" },
    { 0x0411, "JPN", "ja_JP" },
    { 0x0412, "KOR", "ko_KR" },
    { 0x0404, "CHT", "zh_TW" },
    { 0x0804, "CHS", "zh_CN" },
    { 0x0413, "NLD", "nl_NL" },
    { 0x0813, "NLB", "nl_BE" },
    { 0x0416, "PTB", "pt_BR" },
    { 0x0816, "PTG", "pt_PT" },
    { 0x041D, "SVE", "sv_SE" },
    { 0x0406, "DAN", "da_DK" },
    { 0x0414, "NOR", "nb_NO" },
    { 0x0814, "NON", "nn_NO" },
    { 0x040B, "FIN", "fi_FI" },
    { 0x0415, "PLK", "pl_PL" },
    { 0x0405, "CSY", "cs_CZ" },
    { 0x040E, "HUN", "hu_HU" },
    { 0x0419, "RUS", "ru_RU" },
    { 0x0408, "ELL", "el_GR" },
    { 0x041F, "TRK", "tr_TR" },
};

constexpr LANGID kFallback = 0x0409;   // US English
LANGID user_override = 0;               // 0: from the environment

const Language* find_language(LANGID id)
{
    for (const Language& l : kLanguages)
        if (l.id == id)
            return &l;
    return nullptr;
}

// The language a POSIX locale name selects ("de_CH.UTF-8@euro" -> 0x0807;
// "de" -> the language's default country); 0 when none does.
LANGID from_posix(const char* name)
{
    std::string n = name;
    n = n.substr(0, n.find_first_of(".@"));
    for (const Language& l : kLanguages)
        if (l.posix && n == l.posix)
            return l.id;
    std::string lang = n.substr(0, n.find('_'));
    for (const Language& l : kLanguages)
        if (l.posix && SUBLANGID(l.id) == SUBLANG_DEFAULT && lang == std::string(l.posix, 2))
            return l.id;
    return 0;
}

LANGID environment_language()
{
    // The first of these that is set decides, as for messages under POSIX.
    for (const char* var : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        const char* v = std::getenv(var);
        if (v && *v) {
            LANGID id = from_posix(v);
            return id ? id : kFallback;
        }
    }
    return kFallback;
}

}  // namespace

using namespace plat;

LANGID GetUserDefaultLangID() { return user_override ? user_override : environment_language(); }
LANGID GetSystemDefaultLangID() { return GetUserDefaultLangID(); }
LCID GetUserDefaultLCID() { return MAKELCID(GetUserDefaultLangID(), SORT_DEFAULT); }

void platform_set_user_lang_id(LANGID lang) { user_override = lang; }

int GetLocaleInfoA(LCID locale, LCTYPE type, LPSTR buf, int size)
{
    // Flags that only choose between user overrides and code pages: no
    // effect on the names this layer knows.
    constexpr LCTYPE kIgnoredFlags = 0x80000000u | 0x40000000u;   // LOCALE_NOUSEROVERRIDE, LOCALE_USE_CP_ACP
    LANGID lang = LANGIDFROMLCID(locale);
    if (lang == LANG_USER_DEFAULT || lang == LANG_SYSTEM_DEFAULT || lang == LANG_NEUTRAL)
        lang = GetUserDefaultLangID();
    const Language* l = find_language(lang);
    if (!l)
        return kernel_fail(ERROR_INVALID_PARAMETER, 0);
    if ((type & ~kIgnoredFlags) != LOCALE_SABBREVLANGNAME)
        return kernel_fail(ERROR_INVALID_FLAGS, 0);
    int need = static_cast<int>(std::strlen(l->abbrev)) + 1;
    if (size < 0 || (size > 0 && !buf))
        return kernel_fail(ERROR_INVALID_PARAMETER, 0);
    if (size == 0)
        return need;
    if (size < need)
        return kernel_fail(ERROR_INSUFFICIENT_BUFFER, 0);
    std::memcpy(buf, l->abbrev, static_cast<size_t>(need));
    return need;
}
