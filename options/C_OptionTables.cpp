#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "options/C_OptionMapping.h"

// The eight product tables are derived at compile time from the one catalogue of options, so an
// option's words and its place in the settings listing are written once, and its aliases are the
// same in every product by construction.
namespace {
enum Products : unsigned {
    BRIXPP = 1,
    BRIX = 2,
    TOVE = 4,
    SARN = 8,
    BRIXES = BRIX | BRIXPP,
    ALL = BRIXPP | BRIX | TOVE | SARN,
};

constexpr bool SHOWN = true;
constexpr bool HIDDEN = false;

// The most aliases an option has.
constexpr std::size_t maxAliases = 4;

struct OptionWords {
    char const* name;
    C_OptionAccessor accessor;
    unsigned products;
    bool shown;
    std::array<char const*, maxAliases> aliases;
};

constexpr OptionWords catalogue[] = {
#define OPTION(kind, name, label, def, products, shown, ...) \
    {name, &C_Options::getAsBase##label, products, shown, {__VA_ARGS__}},
#include "options/C_Options.def"
};

enum class TableKind { options, settings };

// Calls add with every row of a product's table, in catalogue order.
template <class Add>
constexpr void forEachRow(unsigned product, TableKind kind, Add add)
{
    for (OptionWords const& option : catalogue) {
        if ((option.products & product) == 0 || (kind == TableKind::settings && !option.shown)) {
            continue;
        }
        add(C_OptionMapping{option.name, option.accessor});
        if (kind == TableKind::options) {
            for (char const* alias : option.aliases) {
                if (alias != nullptr) {
                    add(C_OptionMapping{alias, option.accessor});
                }
            }
        }
    }
}

constexpr std::size_t rowCount(unsigned product, TableKind kind)
{
    std::size_t count = 0;
    forEachRow(product, kind, [&count](C_OptionMapping const&) { ++count; });
    return count;
}

template <std::size_t N>
struct Table {
    C_OptionMapping rows[N];
};

template <unsigned Product, TableKind Kind>
constexpr auto makeTable()
{
    Table<rowCount(Product, Kind)> table{};
    std::size_t next = 0;
    forEachRow(Product, Kind, [&](C_OptionMapping const& row) { table.rows[next++] = row; });
    std::sort(std::begin(table.rows), std::end(table.rows),
              [](C_OptionMapping const& a, C_OptionMapping const& b) {
                  return std::string_view(a.name) < std::string_view(b.name);
              });
    return table;
}

// Writable only because the product table's rows point at them without const.
constinit auto brixPPOptions = makeTable<BRIXPP, TableKind::options>();
constinit auto brixOptions = makeTable<BRIX, TableKind::options>();
constinit auto toveOptions = makeTable<TOVE, TableKind::options>();
constinit auto sarnOptions = makeTable<SARN, TableKind::options>();
constinit auto brixPPSettings = makeTable<BRIXPP, TableKind::settings>();
constinit auto brixSettings = makeTable<BRIX, TableKind::settings>();
constinit auto toveSettings = makeTable<TOVE, TableKind::settings>();
constinit auto sarnSettings = makeTable<SARN, TableKind::settings>();
}  // namespace

C_OptionMapping (&C_optionBrixPPTable)[C_optionBrixPPTableSize] = brixPPOptions.rows;
C_OptionMapping (&C_optionBrixTable)[C_optionBrixTableSize] = brixOptions.rows;
C_OptionMapping (&C_optionToveTable)[C_optionToveTableSize] = toveOptions.rows;
C_OptionMapping (&C_optionSarnTable)[C_optionSarnTableSize] = sarnOptions.rows;
C_OptionMapping (&C_optionsToViewBrixPPTable)[C_optionsToViewBrixPPTableSize] = brixPPSettings.rows;
C_OptionMapping (&C_optionsToViewBrixTable)[C_optionsToViewBrixTableSize] = brixSettings.rows;
C_OptionMapping (&C_optionsToViewToveTable)[C_optionsToViewToveTableSize] = toveSettings.rows;
C_OptionMapping (&C_optionsToViewSarnTable)[C_optionsToViewSarnTableSize] = sarnSettings.rows;
