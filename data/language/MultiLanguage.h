#pragma once
// Localised texts: a numeric text ID turned into the text of the Language table's column for the device
// language, optionally with one or two parameters filled in.
//
// The column is chosen when the one MultiLanguage is first asked for (or Init runs again), from the system
// language at that moment; languages without a column of their own read English. A text ID without a row
// gives "Error". Parameters replace every "{0}" (then every "{1}" in the result) by plain substitution;
// no other placeholder grammar applies here.
//
// The texts come from the configuration tables that the boot installs with SetTables; before that every
// lookup gives "Error". Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/config/Config.h"
#include "data/config/ConfigEnums.h"
#include "data/language/MultiLanguageID.h"
#include "engine/system/SystemInfo.h"

// The text columns of the Language table, in table order.
enum class LanguageColumn : std::int32_t {
    English,
    CN,
    Russian,
    Portuguese,
    Spanish,
    Turkish,
    Arabic,
    Vietnamese,
    Indonesian,
    FR,
    RO,
    JP,
    DE,
    IT,
    UA,
    IN,
    TH,
    KR,
};
inline constexpr std::int32_t kLanguageColumnCount = 18;

class MultiLanguage {
public:
    static MultiLanguage& Instance();
    static const MultiLanguageID& Config();

    // The tables the texts are read from (the boot's `tableData`); null removes them.
    static void SetTables(std::shared_ptr<const ::Config> tables);
    static const ::Config* Tables();

    engine::SystemLanguage currentLanguage = engine::SystemLanguage::English;

    // Reads the system language again.
    void Init();

    // The cell of the current language's column; "Error" for no row.
    std::string GetLangData(const LanguageDefine* data) const;
    std::string GetWord(std::int32_t ID) const;
    std::string GetWord(std::int32_t ID, std::optional<std::string_view> param1) const;
    std::string GetWord(std::int32_t ID, std::int32_t param1) const;
    std::string GetWord(std::int32_t ID, std::optional<std::string_view> param1,
                        std::optional<std::string_view> param2) const;
    // The default player country for the current language.
    CountryType GetCountryType() const;

    // The column a system language reads.
    static LanguageColumn ColumnFor(engine::SystemLanguage language);
    // The country a system language stands for.
    static CountryType CountryFor(engine::SystemLanguage language);
    // A row's cell in a column.
    static const std::string& Cell(const LanguageDefine& row, LanguageColumn column);
    static const char* ColumnName(LanguageColumn column);
    // Every occurrence of `placeholder` replaced; a missing value removes it.
    static std::string ReplaceAll(std::string text, std::string_view placeholder,
                                  std::optional<std::string_view> value);

private:
    MultiLanguage();
};
