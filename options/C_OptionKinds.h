#pragma once

// Every option kind, for code that handles options of several kinds.
#include "options/C_OptionAction.h"
#include "options/C_OptionBase.h"
#include "options/C_OptionFilenameList.h"
#include "options/C_OptionIntList.h"
#include "options/C_OptionScalar.h"
#include "options/C_OptionText.h"
#include "options/C_OptionTextList.h"
