#pragma once

#include <cstddef>

// Cases of the report programs' paths that once grew quadratically (or worse) with their input;
// each returns a check figure that must not change with an optimisation.

// tessamor over 1,000 function templates of 20 instantiations each: the function template section.
std::size_t tessamorManyFunctionTemplates();
// tessamor over 1,000 class templates with 4 objects each: the class template section.
std::size_t tessamorManyClassTemplateObjects();
// tessamor's writer linking 1,500 sources of one name in as many directories: the last copy.
std::size_t tessamorCopiesOfOneSourceName();

// The structure diagram of a graph whose levels settle only after endless work.
std::size_t diagramOfEndlessWorkGraph();
// The structure diagram of 3,000,000 jumps of one function.
std::size_t diagramOfJumpFlood();
// The structure diagram's line numbers of a function given 120,000 of them.
std::size_t diagramOfManyLineNumbers();

// The message groups of suppression ranges that span every int.
std::size_t suppressionGroupsOfWholeIntRanges();
