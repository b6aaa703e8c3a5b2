/*
 * Turns the model's qualified names into display names, using byte scans that count bracket depth.
 * rendered_name_of chains the others: it drops argument lists, collapses and then removes template
 * argument lists, and rewrites or cuts the "@" markers of special members, operators and unnamed
 * namespaces.
 */
#include "template_usage/Util.h"

#include "template_usage/scanner/Zgen.h"

namespace tessamor {

U_String Util::os_norm(U_String const& path)
{
    // Returns the path as it is, so os_file gives the same text as file.
    return path;
}

// Keeps the bytes outside parentheses: "f(int)::g(char)" gives "f::g".
U_String Util::trim_function_arg_list(U_String const& text)
{
    U_String result;
    int depth = 0;
    for (char c : text) {
        if (c == '(')
            ++depth;
        else if (c == ')')
            --depth;
        else if (depth <= 0)
            result += c;
    }
    return result;
}

U_String Util::strip(U_String const& text)
{
    U_String result;
    int depth = 0;
    for (char c : text) {
        // Keeps only the outermost '<' and its matching '>': "A<B<C>,D>x" gives "A<>x".
        if (c == '<') {
            if (++depth <= 1)
                result += c;
        } else if (c == '>') {
            if (--depth <= 0)
                result += c;
        } else if (depth <= 0) {
            result += c;
        }
    }
    return result;
}

void Util::get_last_term(U_String const& name, U_String& last, U_String& scope)
{
    int parens = 0;
    int angles = 0;
    int squares = 0;
    int braces = 0;
    // Scans from the end with the bracket counts reversed, so the first "::" found outside all
    // brackets is the last one: "A<B::C>::f" gives last "::f" and scope "A<B::C>". With no such
    // separator, last is the whole name and scope is empty.
    for (std::size_t i = name.size(); i-- > 0;) {
        switch (name[i]) {
            case ')':
                ++parens;
                continue;
            case '>':
                ++angles;
                continue;
            case ']':
                ++squares;
                continue;
            case '}':
                ++braces;
                continue;
            case '(':
                --parens;
                continue;
            case '<':
                --angles;
                continue;
            case '[':
                --squares;
                continue;
            case '{':
                --braces;
                continue;
            default:
                break;
        }
        bool const outside = parens <= 0 && angles <= 0 && squares <= 0 && braces <= 0;
        if (outside && name[i] == ':' && i > 0 && name[i - 1] == ':') {
            last = name.substr(i - 1);
            scope = name.substr(0, i - 1);
            return;
        }
    }
    last = name;
    scope.clear();
}

U_String Util::rendered_name_of(U_String const& qualifiedName)
{
    U_String s = trim_function_arg_list(qualifiedName);
    // Everything from a constructor or destructor marker on is cut, leaving the class's name.
    std::size_t special = s.find("::@constructor");
    if (special == U_String::npos)
        special = s.find("::@destructor");
    if (special != U_String::npos)
        s.erase(special);
    if (s.empty())
        return s;

    // The template arguments of the last component.
    if (s.back() == '>') {
        int depth = 0;
        // Walks back to the '<' that matches the final '>': "N::f<int>" becomes "N::f".
        for (std::size_t i = s.size(); i-- > 0;) {
            if (s[i] == '>') {
                ++depth;
            } else if (s[i] == '<' && --depth == 0) {
                s.erase(i);
                break;
            }
        }
    }

    // A trailing '@' marks an operator: "operator" is put after the last "::", and the scope
    // before it is stripped.
    if (!s.empty() && s.back() == '@') {
        s.pop_back();
        std::size_t const scope = s.rfind("::");
        if (scope != U_String::npos)
            s = strip(s.substr(0, scope)) + "::operator" + s.substr(scope + 2);
    } else {
        // A final "@=" is an operator name cut short, not an assignment: its "=" stays.
        if (!s.empty() && s.back() == '=' && (s.size() < 2 || s[s.size() - 2] != '@'))
            s.pop_back();
        s = strip(s);
    }

    Zgen::Global_Replace(s, "<>", "");

    // Each "::@UN" component, up to the next "::", becomes "unnamed namespace"; a last component
    // with no "::" after it stays as it is.
    for (std::size_t at = s.find("::@UN"); at != U_String::npos; at = s.find("::@UN", at + 1)) {
        std::size_t const next = s.find("::", at + 1);
        if (next != U_String::npos)
            s = s.substr(0, at + 2) + "unnamed namespace" + s.substr(next);
    }
    return s;
}

U_String Util::object_name_of(U_String const& qualifiedName)
{
    U_String const rendered = rendered_name_of(qualifiedName);
    std::size_t const last = rendered.rfind("::");
    return last == U_String::npos ? rendered : rendered.substr(last + 2);
}

}  // namespace tessamor
