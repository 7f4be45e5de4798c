// Started through the shell by the launcher's test: writes the parameters it receives after
// the first, one a line, to the file the first names. It opens no window (a Windows program
// without a console), so it takes the focus from none of the tests' windows.

#include <fstream>

int main(int argc, char** argv) {
    if (argc < 2) {
        return 1;
    }
    std::ofstream report(argv[1], std::ios::binary);
    for (int i = 2; i < argc; ++i) {
        report << argv[i] << '\n';
    }
    return report ? 0 : 1;
}
