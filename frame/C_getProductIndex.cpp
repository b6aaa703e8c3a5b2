/*
 * Maps a product name to its row in the product table, and records the result for the run.
 */
#include "frame/C_getProductIndex.h"

#include <algorithm>
#include <cstring>

#include "foundation/U_Conversions.h"
#include "frame/C_CmdArgs.h"
#include "frame/productTable.h"

namespace {

// Product words are compared on their first nine characters only.
constexpr std::size_t significantLength = 9;

}  // namespace

int C_getProductIndex(char const* name)
{
    // A name longer than nine characters is cut to its first nine before comparing.
    U_String word(name, strnlen(name, significantLength));
    // Each "+" becomes "P", so a name ending "++" compares as one ending "PP".
    std::replace(word.begin(), word.end(), '+', 'P');
    for (int index = 0; index < productCount; ++index) {
        sProductDef const& row = productTable[index];
        std::size_t const length = std::strlen(row.keyName);
        if (word.size() == length &&
            U_strnicmp(row.keyName, word, static_cast<unsigned int>(length)) == 0)
            return row.id == 0 ? -1 : index;
    }
    return -1;
}

bool validateProduct(char const* name)
{
    // Set even on failure, to -1.
    productIndex = C_getProductIndex(name);
    return productIndex != -1;
}
