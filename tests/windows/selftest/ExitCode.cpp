// Ends with the exit status given as its argument, or sleeps that many
// seconds first (--sleep N): for the test of run-under-wine itself.
#include <windows.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--sleep") == 0) {
        Sleep(static_cast<DWORD>(std::atoi(argv[2])) * 1000);
        return 0;
    }
    return argc == 2 ? std::atoi(argv[1]) : 100;
}
