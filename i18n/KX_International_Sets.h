#pragma once

class KX_International_COTS;
class KX_International_In_House;

// The converter sets that KX_International holds, for the translation operations of the facade.
// Valid after KX_International::Initialize.
namespace International_Sets {
KX_International_COTS& Cots();
KX_International_In_House& In_House();
} // namespace International_Sets
