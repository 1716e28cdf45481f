// OmbrelaIcraGuncelle: applies a release to the office database and starts
// the main program again.

#include <cstdio>

int main()
{
    std::fprintf(stderr, "Kullanım: OmbrelaIcraGuncelle GÜNCELLEME_KLASÖRÜ\n");
    return 2;
}
