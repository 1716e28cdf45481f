// eposta: the suite's mail sender, started by the main program to send a
// collection notice. The sending itself comes with the mail settings.

#include <cstdio>

int main(int argc, char* argv[])
{
    (void)argv;
    std::fprintf(stderr, "Kullanım: eposta SUNUCU PORT KULLANICI ALICILAR KONU METİN [EK]\n"
                         "(şifre standart girişten okunur)\n");
    return argc > 1 ? 1 : 2;
}
