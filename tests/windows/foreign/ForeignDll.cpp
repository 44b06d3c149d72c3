// A DLL of our own that no Windows has: a program that imports it must
// fail the imports check.
extern "C" __declspec(dllexport) int ForeignValue() { return 7; }
