/*
 * Turns text IDs into display strings. GetWord finds the row in the installed tables, GetLangData
 * picks the cell for currentLanguage through ColumnFor and Cell, and ReplaceAll then fills the
 * placeholders. The instance, the ID list and the tables sit in three slots that one reset empties
 * together. SetTables may come before or after the first Instance() call, because the tables are
 * fetched anew for each lookup, whereas the language stays as read until Init runs again or
 * currentLanguage is assigned.
 */
#include "data/language/MultiLanguage.h"

#include "engine/base/StaticReset.h"

namespace {

// A function-local static is built on the first call, so the slot is ready even when another
// file's static initialiser asks for it early.
std::unique_ptr<MultiLanguage>& InstanceSlot() {
    static std::unique_ptr<MultiLanguage> instance;
    return instance;
}

std::unique_ptr<MultiLanguageID>& IdsSlot() {
    static std::unique_ptr<MultiLanguageID> ids;
    return ids;
}

// Shared ownership keeps the tables alive while they are installed, even if the boot lets go of
// its own pointer.
std::shared_ptr<const Config>& TablesSlot() {
    static std::shared_ptr<const Config> tables;
    return tables;
}

// The one instance lives for the whole run; a fresh runtime (each test) starts without it, so that the
// language is read again.
engine::StaticReset kReset([] {
    InstanceSlot().reset();
    IdsSlot().reset();
    TablesSlot().reset();
});

const char* const kError = "Error";

}  // namespace

MultiLanguage::MultiLanguage() {
    Init();
}

// Uses new because the constructor is private and std::make_unique could not reach it. The
// reference holds until the reset empties the slot, so do not keep it across runs.
MultiLanguage& MultiLanguage::Instance() {
    auto& slot = InstanceSlot();
    if (!slot) slot.reset(new MultiLanguage());
    return *slot;
}

// Inside this class the plain name Config means this function, which is why the table type is
// written ::Config.
const MultiLanguageID& MultiLanguage::Config() {
    auto& slot = IdsSlot();
    if (!slot) slot = std::make_unique<MultiLanguageID>();
    return *slot;
}

void MultiLanguage::SetTables(std::shared_ptr<const ::Config> tables) {
    TablesSlot() = std::move(tables);
}

// A borrowed pointer: a later SetTables or reset may free what it points to, so fetch it again for
// each use.
const ::Config* MultiLanguage::Tables() {
    return TablesSlot().get();
}

void MultiLanguage::Init() {
    currentLanguage = engine::SystemInfo::systemLanguage();
}

// GetWord passes null both for missing tables and for an unknown ID, so the two cases look the
// same to the player. An empty cell is returned as it stands, without falling back to English.
std::string MultiLanguage::GetLangData(const LanguageDefine* data) const {
    if (!data) return kError;
    return Cell(*data, ColumnFor(currentLanguage));
}

std::string MultiLanguage::GetWord(std::int32_t ID) const {
    const ::Config* tables = Tables();
    return GetLangData(tables ? tables->GetLanguageByID(ID) : nullptr);
}

// With no value the placeholder just disappears: "Day {0}" becomes "Day " with its trailing space.
// A text without "{0}", "Error" included, comes back unchanged.
std::string MultiLanguage::GetWord(std::int32_t ID, std::optional<std::string_view> param1) const {
    return ReplaceAll(GetWord(ID), "{0}", param1);
}

std::string MultiLanguage::GetWord(std::int32_t ID, std::int32_t param1) const {
    const std::string number = std::to_string(param1);
    return GetWord(ID, std::optional<std::string_view>(number));
}

// The second pass also sees what the first one inserted. "{0} - {1}" with the values "{1}" and "B"
// first becomes "{1} - {1}" and then "B - B".
std::string MultiLanguage::GetWord(std::int32_t ID, std::optional<std::string_view> param1,
                                   std::optional<std::string_view> param2) const {
    return ReplaceAll(ReplaceAll(GetWord(ID), "{0}", param1), "{1}", param2);
}

CountryType MultiLanguage::GetCountryType() const {
    return CountryFor(currentLanguage);
}

// Builds the result from the pieces between matches and searches only the source text, so a value
// that contains the placeholder is not expanded again. "{0}/{0}" with "5" matches at 0 and at 4,
// from moves to 3 and then 7, and the result is "5/5". The placeholder must have at least one
// character, since its length moves the search on.
std::string MultiLanguage::ReplaceAll(std::string text, std::string_view placeholder,
                                      std::optional<std::string_view> value) {
    const std::string_view with = value.value_or(std::string_view());
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, from)) {
        out.append(text, from, at - from);
        out.append(with);
        from = at + placeholder.size();
    }
    // A match leaves from at the placeholder's length or beyond, so 0 means that nothing was
    // found.
    if (from == 0) return text;
    out.append(text, from, std::string::npos);
    return out;
}

// English has no case of its own and comes through the default, together with the languages that
// are not listed.
LanguageColumn MultiLanguage::ColumnFor(engine::SystemLanguage language) {
    using L = engine::SystemLanguage;
    switch (language) {
        case L::Arabic:
            return LanguageColumn::Arabic;
        case L::Chinese:
        case L::ChineseSimplified:
        case L::ChineseTraditional:
            return LanguageColumn::CN;
        case L::French:
            return LanguageColumn::FR;
        case L::German:
            return LanguageColumn::DE;
        case L::Indonesian:
            return LanguageColumn::Indonesian;
        case L::Italian:
            return LanguageColumn::IT;
        case L::Japanese:
            return LanguageColumn::JP;
        case L::Korean:
            return LanguageColumn::KR;
        case L::Portuguese:
            return LanguageColumn::Portuguese;
        case L::Romanian:
            return LanguageColumn::RO;
        case L::Russian:
            return LanguageColumn::Russian;
        case L::Spanish:
            return LanguageColumn::Spanish;
        case L::Thai:
            return LanguageColumn::TH;
        case L::Turkish:
            return LanguageColumn::Turkish;
        case L::Ukrainian:
            return LanguageColumn::UA;
        case L::Vietnamese:
            return LanguageColumn::Vietnamese;
        default:
            return LanguageColumn::English;
    }
}

// English is listed here, unlike in ColumnFor, because the default is UN and not US. The two
// switches do not cover the same languages: Romanian has its own text column but takes UN as its
// country.
CountryType MultiLanguage::CountryFor(engine::SystemLanguage language) {
    using L = engine::SystemLanguage;
    switch (language) {
        case L::Arabic:
            return CountryType::AE;
        case L::Chinese:
        case L::ChineseSimplified:
        case L::ChineseTraditional:
            return CountryType::CN;
        case L::English:
            return CountryType::US;
        case L::French:
            return CountryType::FR;
        case L::German:
            return CountryType::DE;
        case L::Indonesian:
            return CountryType::ID;
        case L::Italian:
            return CountryType::IT;
        case L::Japanese:
            return CountryType::JP;
        case L::Korean:
            return CountryType::KR;
        case L::Portuguese:
            return CountryType::BR;
        case L::Russian:
            return CountryType::RU;
        case L::Spanish:
            return CountryType::ES;
        case L::Thai:
            return CountryType::TH;
        case L::Turkish:
            return CountryType::TR;
        case L::Ukrainian:
            return CountryType::UA;
        case L::Vietnamese:
            return CountryType::VN;
        default:
            return CountryType::UN;
    }
}

// The reference points into the row and lasts no longer than it; GetLangData copies the text into
// its own string.
const std::string& MultiLanguage::Cell(const LanguageDefine& row, LanguageColumn column) {
    switch (column) {
        case LanguageColumn::English:
            return row.English;
        case LanguageColumn::CN:
            return row.CN;
        case LanguageColumn::Russian:
            return row.Russian;
        case LanguageColumn::Portuguese:
            return row.Portuguese;
        case LanguageColumn::Spanish:
            return row.Spanish;
        case LanguageColumn::Turkish:
            return row.Turkish;
        case LanguageColumn::Arabic:
            return row.Arabic;
        case LanguageColumn::Vietnamese:
            return row.Vietnamese;
        case LanguageColumn::Indonesian:
            return row.Indonesian;
        case LanguageColumn::FR:
            return row.FR;
        case LanguageColumn::RO:
            return row.RO;
        case LanguageColumn::JP:
            return row.JP;
        case LanguageColumn::DE:
            return row.DE;
        case LanguageColumn::IT:
            return row.IT;
        case LanguageColumn::UA:
            return row.UA;
        case LanguageColumn::IN:
            return row.IN;
        case LanguageColumn::TH:
            return row.TH;
        case LanguageColumn::KR:
            return row.KR;
    }
    // Reached only by a number outside the enum. With no default label above, a compiler that
    // checks enum switches can report a new column without a case.
    return row.English;
}

const char* MultiLanguage::ColumnName(LanguageColumn column) {
    // The enum value is the index, so this list must keep the order of LanguageColumn: IN is 15
    // and reads names[15]. A new column needs the enum, the count, this list and Cell changed
    // together.
    static const char* const names[kLanguageColumnCount] = {
        "English", "CN", "Russian", "Portuguese", "Spanish", "Turkish", "Arabic", "Vietnamese", "Indonesian",
        "FR",      "RO", "JP",      "DE",         "IT",      "UA",      "IN",     "TH",         "KR"};
    const auto i = static_cast<std::int32_t>(column);
    return i >= 0 && i < kLanguageColumnCount ? names[i] : "English";
}
