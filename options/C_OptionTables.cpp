/*
 * Builds the eight product tables from the option catalogue at compile time and binds the array
 * references declared in C_OptionMapping.h to them. Each table is a fixed array sized by rowCount
 * and filled in catalogue order by forEachRow, then sorted by name bytes. Its layout is therefore
 * fixed before any code runs.
 */
#include <algorithm>
#include <cstddef>
#include <string_view>

#include "options/C_OptionMapping.h"

namespace {
using C_OptionCatalogue::forEachRow;
using C_OptionCatalogue::rowCount;
using C_OptionCatalogue::TableKind;
using enum C_OptionCatalogue::Products;

template <std::size_t N>
struct Table {
    C_OptionMapping rows[N];
};

template <unsigned Product, TableKind Kind>
constexpr auto makeTable()
{
    // The size and the fill come from the same forEachRow walk, so next stops exactly at the end
    // of the array.
    Table<rowCount(Product, Kind)> table{};
    std::size_t next = 0;
    forEachRow(Product, Kind, [&](C_OptionMapping const& row) { table.rows[next++] = row; });
    // std::sort can run in a constant expression since C++20, which lets constinit take the
    // result. It is not stable, so rows of equal names keep no set order.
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

// Each reference names the rows of one constinit table, so the table is ready before any dynamic
// initialisation reads it. The reference binds only if the array size equals the header's
// constant, so any mismatch fails to compile.
C_OptionMapping (&C_optionBrixPPTable)[C_optionBrixPPTableSize] = brixPPOptions.rows;
C_OptionMapping (&C_optionBrixTable)[C_optionBrixTableSize] = brixOptions.rows;
C_OptionMapping (&C_optionToveTable)[C_optionToveTableSize] = toveOptions.rows;
C_OptionMapping (&C_optionSarnTable)[C_optionSarnTableSize] = sarnOptions.rows;
C_OptionMapping (&C_optionsToViewBrixPPTable)[C_optionsToViewBrixPPTableSize] = brixPPSettings.rows;
C_OptionMapping (&C_optionsToViewBrixTable)[C_optionsToViewBrixTableSize] = brixSettings.rows;
C_OptionMapping (&C_optionsToViewToveTable)[C_optionsToViewToveTableSize] = toveSettings.rows;
C_OptionMapping (&C_optionsToViewSarnTable)[C_optionsToViewSarnTableSize] = sarnSettings.rows;
