// Exits with 0 if the imported function returns 7, else 1.
extern "C" __declspec(dllimport) int ForeignValue();

int main() { return ForeignValue() == 7 ? 0 : 1; }
