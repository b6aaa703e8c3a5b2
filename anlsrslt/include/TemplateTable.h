#pragma once

#include "P_Template.h"

#include <map>
#include <unordered_map>
#include <vector>

// The run's index of templates: every template-related define of every translation unit is
// filed with its template here, and the defines still to be entered into the symbol table are
// handed back.
class TemplateTable {
public:
    TemplateTable() = default;
    ~TemplateTable();
    TemplateTable(TemplateTable const&) = delete;
    TemplateTable& operator=(TemplateTable const&) = delete;

    std::vector<U_BPtr<P_Template>>& getTemplates() { return m_templates; }

    // The defines to enter into the symbol table: none, or the define given.
    std::vector<U_BPtr<P_Define>> addEntry(U_BPtr<P_Define> const& define);
    std::vector<U_BPtr<P_Define>> addEntry(char const* name, U_BPtr<P_Define> const& define);

private:
    // Declared in this order so that destruction releases the name map, the location map and
    // then the templates.
    std::vector<U_BPtr<P_Template>> m_templates;
    std::map<P_Template::FileLine, U_BPtr<P_Template>, P_Template::FLCmp> m_byLocation;
    // Only looked up, never walked: no order needed.
    std::unordered_map<char const*, U_BPtr<P_Template>> m_byName;
};

TemplateTable& getTemplateTable();

// Both give back the define they are given.
P_Define* P_getPrimaryTemplate(P_Define* define);
P_Define* P_getFirstPartial(P_Define* define);
