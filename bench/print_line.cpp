// The floor of orvanta-cli's start-up: a C++ program that prints one line,
// linked against the same C++ library as the command line.
#include <iostream>

int main() {
    std::cout << "lblFreq: 0.929032 Hz\n";
    return 0;
}
