#pragma once

class KX_International_COTS;

// The Qt-backed set that KX_International holds, for the translation operations of the facade
// (the in-house conversions need no instance). Valid after KX_International::Initialize.
namespace International_Sets {
KX_International_COTS& Cots();
}  // namespace International_Sets
