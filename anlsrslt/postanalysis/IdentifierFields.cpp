/*
 * Splits names in identifier form into fields by scanning for the marker bytes, "{" "}" groups and
 * ":", without parsing them. The scope-based extractors all start from lastSeparator, which finds
 * the colon that ends the scope. getSignature, getIdentifier and getName read forward from just
 * after that colon, and getScope keeps the text before it. getTemplateParams and isTemplateScope
 * build on getName and getScope. The interning members return strings stored through
 * P_createUniqueStr, and each two-argument form forwards to its one-argument counterpart.
 */
#include "postanalysis/IdentifierFields.h"

#include "P_MetIdentifier.h"
#include "P_UniqueStr.h"

namespace {

constexpr char templateOpen = P_MetIdentifier::templateOpen;
constexpr char templateClose = P_MetIdentifier::templateClose;
constexpr char paramOpen = P_MetIdentifier::paramOpen;
constexpr char paramClose = P_MetIdentifier::paramClose;
constexpr char paramSeparator = P_MetIdentifier::paramSeparator;
constexpr std::size_t none = U_String::npos;

// LastByte ignores a colon at the very end of the name, and FirstByte ignores one at index 0. This
// lets each caller land on the colon it slices at: getScope cuts before the "::" pair, the others
// after it.
enum class ColonSkip { LastByte, FirstByte };

// The position of the ":" that ends the scope: the last one outside template lists, parameter
// lists and groups. The marker bytes come only as the outermost pairs of a component, so each
// pair flips a switch instead of counting depth.
std::size_t lastSeparator(U_String const& name, ColonSkip skip)
{
    bool inTemplate = false;
    bool inParams = false;
    bool inGroup = false;
    // Scans backward, so the first colon found outside every pair is the last one in the name. The
    // condition counts i down from size()-1 to 0 without wrapping below zero.
    for (std::size_t i = name.size(); i-- > 0;) {
        switch (name[i]) {
            case templateOpen:
            case templateClose:
                inTemplate = !inTemplate;
                break;
            case paramOpen:
            case paramClose:
                inParams = !inParams;
                break;
            case '{':
            case '}':
                inGroup = !inGroup;
                break;
            case ':':
                if (inTemplate || inParams || inGroup) {
                    break;
                }
                if (skip == ColonSkip::LastByte && i + 1 == name.size()) {
                    break;
                }
                if (skip == ColonSkip::FirstByte && i == 0) {
                    break;
                }
                return i;
            default:
                break;
        }
    }
    return none;
}

}  // namespace

U_String IdentifierFields::getSignature(U_String const& name)
{
    std::size_t const separator = lastSeparator(name, ColonSkip::LastByte);
    // For "::a::b" the separator is 4, the second colon of the last pair, so the signature is "b".
    // A name without an outer colon is returned whole.
    return separator == none ? name : name.substr(separator + 1);
}

U_String IdentifierFields::getIdentifier(U_String const& name)
{
    std::size_t const separator = lastSeparator(name, ColonSkip::LastByte);
    if (separator == none) {
        return name;
    }
    std::size_t const start = separator + 1;
    std::size_t end = start;
    // Stops before a template or parameter list. An "@" that is not the first character is kept
    // and ends the identifier.
    for (; end < name.size(); ++end) {
        char const c = name[end];
        if (c == templateOpen || c == paramOpen) {
            break;
        }
        if (c == '@' && end != start) {
            ++end;
            break;
        }
    }
    return name.substr(start, end - start);
}

U_String IdentifierFields::getName(U_String const& name)
{
    std::size_t const separator = lastSeparator(name, ColonSkip::LastByte);
    if (separator == none) {
        return name;
    }
    std::size_t const start = separator + 1;
    std::size_t end = start;
    // Works like getIdentifier but keeps a template list up to its first templateClose. After an
    // "@", a following template list is taken too and the scan goes on. An unmatched templateOpen
    // ends the name just before it.
    while (end < name.size()) {
        char const c = name[end];
        if (c == paramOpen) {
            break;
        }
        if (c == templateClose) {
            ++end;
            break;
        }
        if (c == templateOpen) {
            std::size_t const close = name.find(templateClose, end + 1);
            if (close != none) {
                end = close + 1;
            }
            break;
        }
        if (c == '@' && end != start) {
            ++end;
            if (end < name.size() && name[end] == templateOpen) {
                std::size_t const close = name.find(templateClose, end + 1);
                if (close != none) {
                    end = close + 1;
                    continue;
                }
            }
            break;
        }
        ++end;
    }
    return name.substr(start, end - start);
}

U_String IdentifierFields::getScope(U_String const& name)
{
    std::size_t const separator = lastSeparator(name, ColonSkip::FirstByte);
    if (separator == none) {
        return U_String();
    }
    // For "::a::b" the separator is 4, the second colon of the pair, so separator - 1 drops both
    // colons and the scope is "::a". For "::a" it is 1, and the scope is empty.
    return name.substr(0, separator - 1);
}

U_String IdentifierFields::getTemplateParams(U_String const& name)
{
    // A name with no templateClose anywhere has no template list, which skips the getName copy.
    if (name.find(templateClose) == none) {
        return U_String();
    }
    U_String const last = getName(name);
    // The list runs from the first templateOpen to the last templateClose of the last component,
    // with both markers included.
    std::size_t const open = last.find(templateOpen);
    std::size_t const close = last.rfind(templateClose);
    if (open == none || close == none || close < open) {
        return U_String();
    }
    return last.substr(open, close - open + 1);
}

U_String IdentifierFields::getFunctionParams(U_String const& name)
{
    if (!isIdFunc(name)) {
        return U_String();
    }
    // Takes the text between the last paramOpen and the final byte, which isIdFunc guarantees is
    // paramClose; both markers are excluded.
    std::size_t const open = name.rfind(paramOpen);
    if (open == none) {
        return U_String();
    }
    return name.substr(open + 1, name.size() - 1 - (open + 1));
}

U_String IdentifierFields::getOverloadFuncName(U_String const& name)
{
    if (!isIdFunc(name)) {
        return name;
    }
    std::size_t const open = name.rfind(paramOpen);
    if (open == none) {
        return name;
    }
    // Replaces the first parameter with one blank. For f, paramOpen, int, paramSeparator, char,
    // paramClose, the key is f, paramOpen, blank, paramSeparator, char, paramClose. With one
    // parameter, end is the final paramClose, so every one-parameter overload maps to f,
    // paramOpen, blank, paramClose.
    std::size_t end = name.find(paramSeparator, open + 1);
    if (end == none) {
        end = name.size() - 1;
    }
    // Built by appending: g++ 12 takes a replace() here for an overlapping copy (-Wrestrict).
    U_String key = name.substr(0, open + 1);
    key += ' ';
    key.append(name, end, U_String::npos);
    return key;
}

bool IdentifierFields::isTemplateScope(U_String const& name)
{
    // The first search is a quick rejection before getScope copies the scope text.
    return name.find(templateOpen) != none && getScope(name).find(templateOpen) != none;
}

bool IdentifierFields::isIdFunc(U_String const& name)
{
    return !name.empty() && name.back() == paramClose;
}

bool IdentifierFields::isExternC(U_String const& name)
{
    // True for any name that does not start with "::", the empty name included.
    return name.compare(0, 2, "::") != 0;
}

bool IdentifierFields::isDpdtName(U_String const& name)
{
    return name.find("@ClassTempParam") != none || name.find("@FuncTempParam") != none;
}

char const* IdentifierFields::stripTemplateParams(U_String const& name)
{
    // Erasing each list and searching again from the front finds the same lists as one pass
    // that copies the text between them.
    U_String stripped;
    stripped.reserve(name.size());
    std::size_t from = 0;
    for (;;) {
        std::size_t const open = name.find(templateOpen, from);
        std::size_t const close = open == none ? none : name.find(templateClose, open + 1);
        // An open marker with no close after it stops the loop, so that marker and the rest of the
        // text are kept unchanged.
        if (close == none) {
            break;
        }
        stripped.append(name, from, open - from);
        from = close + 1;
    }
    stripped.append(name, from, none);
    return P_createUniqueStr(std::string_view(stripped));
}

char const* IdentifierFields::getParsedString(U_String const& word)
{
    P_MetIdentifier identifier;
    identifier.setString(word);
    // The word is decoded by P_MetIdentifier and the result is stored as a unique string, so the
    // pointer outlives the local identifier.
    return P_createUniqueStr(std::string_view(identifier.str()));
}

char const* IdentifierFields::getFullname(char const* name)
{
    return P_MetIdentifier::getOutputStrHan(name);
}

// Every two-argument form ignores the type text and forwards to its one-argument counterpart.
U_String IdentifierFields::getSignature(U_String const& name, U_String const&)
{
    return getSignature(name);
}

U_String IdentifierFields::getIdentifier(U_String const& name, U_String const&)
{
    return getIdentifier(name);
}

U_String IdentifierFields::getName(U_String const& name, U_String const&)
{
    return getName(name);
}

U_String IdentifierFields::getScope(U_String const& name, U_String const&)
{
    return getScope(name);
}

U_String IdentifierFields::getTemplateParams(U_String const& name, U_String const&)
{
    return getTemplateParams(name);
}

U_String IdentifierFields::getFunctionParams(U_String const& name, U_String const&)
{
    return getFunctionParams(name);
}

U_String IdentifierFields::getOverloadFuncName(U_String const& name, U_String const&)
{
    return getOverloadFuncName(name);
}

bool IdentifierFields::isTemplateScope(U_String const& name, U_String const&)
{
    return isTemplateScope(name);
}
