#pragma once
// The commands of the main window that open windows of other parts of the
// program: the navigation bar items and the menu items. A command stays
// inactive until its window is handed to the main window with
// Tfrmicra::setCommand; the main window then does what follows the window
// (refreshing the overview and the like) by itself.

namespace icra::shell {

enum class Cmd {
    // "Dosya"
    Yeni, Degistir, Sil,
    // "İşlemler"
    ETakip, AlacakBilgileri, Masraflar, Tahsilatlar, TahsilatlarDoviz, MuvekkilCari, Indirim, IlkMasraflar,
    HacizBilgileri, IhtiyatiHaciz, Tebligler, TebligatBilgiGiris, OdemePlani, Notlar, SonHesap, DosyaHesabi, Dilekceler,
    Izlence,
    // "T. Dayanağı"
    IlamBilgileri, MerhunBilgileri, SozlesmeBilgileri, KiraBilgileri,
    // "Dökümler"
    TopluDokum, TakipTalebi, TebligZarfi, TebligZarfiArkaliOnlu, TakipKarti, KapakSayfasi, Vekaletname,
    // Menus.
    TalimatlarTezkereler, IcraDosyalariRaporu, BilaTebligler, TebligiGelmeyenler, TahsilatListesi,
    MalBeyanindaBulunmayanlar, MasraflarListesi, HarclarListesi, MahkemeBilgileriListesi, TebligatBilgileriListesi,
    HacizBilgileriListesi, OnDegerler, AvukatUcretTarifesi, FaizOranlari, KullaniciAkdiFaizOranlari,
    IlamliAlacakTipiSecimi, TakipTalebiTanimlari, TebligatTakibi, DovizKuruTablosu, BenimDilekcelerim,
    VeritabaniYedekle, YedegeDon, IcraDaireBilgileri, RaporlarEkrani, FaizIsimleri, MuvekkilListesi, BorcluListesi,
    MasraflarRaporu, BorclularListesi, HacizBilgileriRaporu, TahsilatlarRaporu, Duyuru, Izlenceler,
    Sureler,  // legal periods of the current file or of the office
    // Windows the shell opens on behalf of others.
    GuncellemeIndir,  // update download window, after the update check's "Evet"
    EmailAyarlari,    // e-mail settings, from the manager panel
    Count
};

}  // namespace icra::shell
