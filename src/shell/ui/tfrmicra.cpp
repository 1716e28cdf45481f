/*
 * Builds the program's main window. A top bar holds the back, forward and find buttons and the
 * account date. To its left, stacked pages show the search list, the file overview and the editor;
 * to its right, a navigation bar lists the command items, and the menus sit above. Each command is
 * a Cmd. setCommand registers its handler and enables the matching menu action and navigation
 * item, and run() dispatches through handlers_, catching failures, before afterCommand refreshes
 * whatever that command touched. list_ holds the navigable file keys. loadCurrentFile reads file_
 * from it, and the claim-basis items and group visibility follow. On the first show the window
 * sets today's date, opens the search view, restores the options and fetches notices.
 */
#include "shell/ui/tfrmicra.h"

#include "shell/ui/datefield.h"

#include "shell/accountsummary.h"
#include "shell/commandfailure.h"
#include "shell/datelimits.h"
#include "shell/firststeps.h"
#include "shell/history.h"
#include "shell/messages.h"
#include "shell/notices.h"
#include "shell/rowconflictprompt.h"
#include "shell/session.h"
#include "shell/users.h"
#include "shell/ui/filelistplaceholder.h"
#include "shell/ui/firststepsnote.h"
#include "shell/ui/gridview.h"
#include "shell/ui/helppage.h"
#include "shell/ui/navbar.h"
#include "shell/ui/tframeicrailker_.h"
#include "shell/ui/tfrmburo.h"
#include "shell/ui/tfrmekrantema.h"
#include "shell/ui/tfrmhakkinda.h"
#include "shell/ui/tfrmmesaj.h"
#include "shell/ui/tfrmregdisplay.h"
#include "shell/ui/tfrmsayac.h"
#include "shell/ui/tfrmsifre.h"
#include "shell/ui/tfrmsifredegistir.h"
#include "shell/ui/tfrmyoneticipaneli.h"
#include "shell/ui/themes.h"
#include "shell/ui/webtext.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QNetworkAccessManager>
#include <QPainter>
#include <QPainterPath>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace icra::shell {

namespace {

// Group ids handed to NavBar; setGroupVisibility shows and hides the groups by these ids.
enum Group { GDosya, GIslemler, GTDayanagi, GDokumler };

// Navigation item ids are the integer values of Cmd, so a clicked item id converts straight back
// to its command.
int id(Cmd c) { return static_cast<int>(c); }

// The two marks of the claim basis items: a filled tick when the record
// exists, an empty ring when it does not.
QIcon markIcon(bool found)
{
    QPixmap pm(36, 36);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (found) {
        p.setBrush(QColor(0x2e, 0x9d, 0x4f));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(2, 2, 32, 32));
        QPen pen(Qt::white, 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        QPainterPath tick;
        tick.moveTo(10, 19);
        tick.lineTo(16, 25);
        tick.lineTo(26, 12);
        p.drawPath(tick);
    } else {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0x9a, 0x9a, 0x9a), 3.5));
        p.drawEllipse(QRectF(4, 4, 28, 28));
    }
    return QIcon(pm);
}

// Icons are taken from the application's style at the time each is built.
QIcon standard(QStyle::StandardPixmap sp) { return QApplication::style()->standardIcon(sp); }

}  // namespace

Tfrmicra::Tfrmicra(Session& session, QWidget* parent) : QMainWindow(parent), session_(session)
{
    setObjectName(QStringLiteral("frmicra"));
    setWindowTitle(mainWindowCaption(session_.settings));
    // One network manager, owned by the window, serves both the notice fetch and the release-date
    // fetch.
    network_ = new QNetworkAccessManager(this);

    buildTopBar();
    buildNavBar();
    buildMenus();

    views_ = new QStackedWidget(this);
    placeholder_ = new FileListPlaceholder(session_.db(), views_);
    overview_ = new TFrameIcraIlker_(views_);
    auto* editor = new QLabel(QStringLiteral("Dosya kayıt ekranı"), views_);
    editor->setAlignment(Qt::AlignCenter);
    editor->setObjectName(QStringLiteral("emptyNote"));
    // viewWidgets_ maps each View to its page. switchView looks pages up here and setView replaces
    // entries, so the order of pages in the stack does not matter.
    viewWidgets_ = {{View::Search, placeholder_}, {View::Overview, overview_}, {View::Editor, editor}};
    for (QWidget* w : {static_cast<QWidget*>(placeholder_), static_cast<QWidget*>(overview_), static_cast<QWidget*>(editor)})
        views_->addWidget(w);

    connect(placeholder_, &FileListPlaceholder::rowChosen, this, &Tfrmicra::chooseRow);
    connect(placeholder_, &FileListPlaceholder::rowOpened, this, &Tfrmicra::openRow);
    connect(overview_, &TFrameIcraIlker_::summaryRowActivated, this, &Tfrmicra::summaryRowActivated);
    connect(overview_, &TFrameIcraIlker_::notesClicked, this, [this] { run(Cmd::Notlar); });
    // A party click goes to the injected handler (true for a creditor, false for a debtor) and the
    // overview is then refreshed. With no handler set, the click does nothing.
    connect(overview_, &TFrameIcraIlker_::creditorActivated, this, [this](qint64 s) {
        if (partyHandler_) {
            partyHandler_(true, s);
            refreshOverview();
        }
    });
    connect(overview_, &TFrameIcraIlker_::debtorActivated, this, [this](qint64 s) {
        if (partyHandler_) {
            partyHandler_(false, s);
            refreshOverview();
        }
    });
    connect(overview_, &TFrameIcraIlker_::taskDoneRequested, this, &Tfrmicra::markTaskDone);
    // Adding or editing a task reloads the task list afterwards; printing a task does not reload
    // it.
    connect(overview_, &TFrameIcraIlker_::taskAddRequested, this, [this] {
        if (taskHandler_) {
            taskHandler_(TaskAction::Add, 0);
            reloadTasks();
        }
    });
    connect(overview_, &TFrameIcraIlker_::taskEditRequested, this, [this](qint64 t) {
        if (taskHandler_) {
            taskHandler_(TaskAction::Edit, t);
            reloadTasks();
        }
    });
    connect(overview_, &TFrameIcraIlker_::taskPrintRequested, this, [this](qint64 t) {
        if (taskHandler_)
            taskHandler_(TaskAction::Print, t);
    });

    auto* body = new QSplitter(Qt::Horizontal, this);
    body->addWidget(views_);
    body->addWidget(nav_);
    body->setStretchFactor(0, 1);
    body->setStretchFactor(1, 0);
    body->setChildrenCollapsible(false);
    // The splitter starts with about 1000 pixels for the pages and 250 for the navigation bar.
    // Only the pages take extra width on resize, and neither side can be collapsed.
    body->setSizes({1000, 250});

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(topBar_);
    layout->addWidget(body, 1);
    setCentralWidget(central);
    resize(1280, 800);

    // Until a search has been made the list holds every file of the office.
    setNavigationList(placeholder_->reload(), 0);
    // Runs after the list is set, so the groups reflect whether a file is loaded.
    setGroupVisibility();
}

Tfrmicra::~Tfrmicra() = default;

// --- Building -----------------------------------------------------------------

void Tfrmicra::buildTopBar()
{
    topBar_ = new QWidget(this);
    topBar_->setObjectName(QStringLiteral("topBar"));
    auto makeButton = [this](const QString& text, QStyle::StandardPixmap icon) {
        auto* b = new QToolButton(topBar_);
        b->setObjectName(QStringLiteral("topButton"));
        b->setText(text);
        b->setIcon(standard(icon));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setMinimumWidth(86);
        return b;
    };
    back_ = makeButton(QStringLiteral("Geri"), QStyle::SP_ArrowBack);
    forward_ = makeButton(QStringLiteral("İleri"), QStyle::SP_ArrowForward);
    find_ = makeButton(QStringLiteral("Bul"), QStyle::SP_FileDialogContentsView);
    // Right-to-left direction puts the "İleri" arrow after its text, mirroring "Geri".
    forward_->setLayoutDirection(Qt::RightToLeft);
    // The move buttons stay disabled until updateMoveButtons finds somewhere to go. "Bul" is shown
    // only in the overview.
    back_->setEnabled(false);
    forward_->setEnabled(false);
    find_->setVisible(false);
    back_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    forward_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));

    // The figures follow the field as soon as a whole date is typed; a day
    // the month does not have (31.02) is refused, not moved to the month's
    // last day.
    date_ = new DateField(topBar_);
    date_->setRequired(incompleteDateMessage());
    date_->setToldOnLeaving(true);
    // The date stays disabled outside the overview; switchView enables it there.
    date_->setEnabled(false);
    date_->setMinimumWidth(130);
    // The window filters the field's key presses so that each Enter can give a single filing-date
    // warning (see eventFilter).
    date_->installEventFilter(this);
    auto* dateLabel = new QLabel(QStringLiteral("Hesap Tarihi"), topBar_);

    auto* l = new QHBoxLayout(topBar_);
    l->setContentsMargins(8, 5, 8, 5);
    l->setSpacing(6);
    l->addWidget(back_);
    l->addWidget(forward_);
    l->addSpacing(8);
    l->addWidget(find_);
    l->addStretch();
    l->addWidget(dateLabel);
    l->addWidget(date_);

    connect(back_, &QToolButton::clicked, this, &Tfrmicra::goBack);
    connect(forward_, &QToolButton::clicked, this, &Tfrmicra::goForward);
    connect(find_, &QToolButton::clicked, this, [this] { switchView(View::Search); });
    connect(date_, &DateField::dateChanged, this, &Tfrmicra::accountDateChanged);
}

void Tfrmicra::buildNavBar()
{
    nav_ = new NavBar(this);
    // Every item click goes through run(), with the item id cast back to Cmd.
    connect(nav_, &NavBar::itemClicked, this, [this](int item) { run(static_cast<Cmd>(item)); });
    struct Item {
        Cmd cmd;
        const char* caption;
        QStyle::StandardPixmap icon;
    };
    auto group = [this](Group g, const QString& title, std::initializer_list<Item> items) {
        nav_->addGroup(g, title);
        for (const Item& i : items) {
            nav_->addItem(g, id(i.cmd), QString::fromUtf8(i.caption), standard(i.icon));
            // Items start disabled; setCommand enables each one once its handler is registered.
            nav_->setItemEnabled(id(i.cmd), false);
        }
    };
    group(GDosya, QStringLiteral("Dosya"),
          {{Cmd::Yeni, "Yeni", QStyle::SP_FileIcon},
           {Cmd::Degistir, "Değiştir", QStyle::SP_FileDialogDetailedView},
           {Cmd::Sil, "Sil", QStyle::SP_TrashIcon}});
    group(GIslemler, QStringLiteral("İşlemler"),
          {{Cmd::ETakip, "E-Takip", QStyle::SP_DriveNetIcon},
           {Cmd::AlacakBilgileri, "Alacak Bilgileri", QStyle::SP_FileDialogInfoView},
           {Cmd::Masraflar, "Masraflar", QStyle::SP_DialogDiscardButton},
           {Cmd::Tahsilatlar, "Tahsilatlar", QStyle::SP_DialogSaveButton},
           {Cmd::MuvekkilCari, "Müvekkil Cari", QStyle::SP_DirHomeIcon},
           {Cmd::Indirim, "İndirim", QStyle::SP_ArrowDown},
           {Cmd::IlkMasraflar, "İlk Masraflar", QStyle::SP_FileDialogListView},
           {Cmd::HacizBilgileri, "Haciz Bilgileri", QStyle::SP_MessageBoxWarning},
           {Cmd::IhtiyatiHaciz, "İhtiyati Haciz", QStyle::SP_MessageBoxCritical},
           {Cmd::Tebligler, "Tebliğler", QStyle::SP_DialogYesButton},
           {Cmd::TebligatBilgiGiris, "Tebligat Bilgi Giriş", QStyle::SP_DialogYesButton},
           {Cmd::OdemePlani, "Ödeme Planı", QStyle::SP_FileDialogStart},
           {Cmd::Notlar, "Notlar", QStyle::SP_FileDialogContentsView},
           {Cmd::SonHesap, "Son Hesap", QStyle::SP_ComputerIcon},
           {Cmd::DosyaHesabi, "DOSYA HESABI", QStyle::SP_FileDialogDetailedView},
           {Cmd::Dilekceler, "Dilekçeler", QStyle::SP_FileIcon},
           {Cmd::Izlence, "İzlence", QStyle::SP_BrowserReload}});
    group(GTDayanagi, QStringLiteral("T. Dayanağı"),
          {{Cmd::IlamBilgileri, "İlam Bilgileri", QStyle::SP_FileIcon},
           {Cmd::MerhunBilgileri, "Merhun Bilgileri", QStyle::SP_FileIcon},
           {Cmd::SozlesmeBilgileri, "Sözleşme Bilgileri", QStyle::SP_FileIcon},
           {Cmd::KiraBilgileri, "Kira Bilgileri", QStyle::SP_FileIcon}});
    group(GDokumler, QStringLiteral("Dökümler"),
          {{Cmd::TopluDokum, "Toplu Döküm", QStyle::SP_DialogOpenButton},
           {Cmd::TakipTalebi, "Takip Talebi", QStyle::SP_FileDialogNewFolder},
           {Cmd::TebligZarfi, "Tebliğ Zarfı", QStyle::SP_FileLinkIcon},
           {Cmd::TebligZarfiArkaliOnlu, "Tebliğ Zarfı (Arkalı Önlü)", QStyle::SP_FileLinkIcon},
           {Cmd::TakipKarti, "Takip Kartı", QStyle::SP_FileDialogDetailedView},
           {Cmd::KapakSayfasi, "Kapak Sayfası", QStyle::SP_FileIcon},
           {Cmd::Vekaletname, "Vekaletname", QStyle::SP_FileIcon}});
    // Two items are kept hidden.
    nav_->setItemVisible(id(Cmd::TebligatBilgiGiris), false);
    nav_->setItemVisible(id(Cmd::Izlence), false);
}

QAction* Tfrmicra::addCommand(QMenu* menu, Cmd command, const QString& caption)
{
    // Command actions start disabled and are recorded in actions_ so that setCommand can enable
    // them. Triggering one goes through run(), just as a navigation item does.
    QAction* a = menu->addAction(caption);
    a->setEnabled(false);
    actions_.insert(command, a);
    connect(a, &QAction::triggered, this, [this, command] { run(command); });
    return a;
}

QAction* Tfrmicra::addOwn(QMenu* menu, const QString& caption, std::function<void()> slot)
{
    // Actions of the shell's own windows are enabled from the start and are not tied to any Cmd
    // handler.
    QAction* a = menu->addAction(caption);
    connect(a, &QAction::triggered, this, std::move(slot));
    ownActions_ << a;
    return a;
}

void Tfrmicra::buildMenus()
{
    // The menu titles carry Alt+letter mnemonics (each letter once); F10
    // opens the first menu, from where the arrow keys reach every item.
    QMenuBar* bar = menuBar();
    // F10 is a window-wide shortcut that opens the first visible, enabled menu through
    // openMenuBar.
    auto* f10 = new QAction(this);
    f10->setShortcut(QKeySequence(Qt::Key_F10));
    f10->setShortcutContext(Qt::WindowShortcut);
    connect(f10, &QAction::triggered, this, &Tfrmicra::openMenuBar);
    addAction(f10);

    QMenu* petitions = bar->addMenu(QStringLiteral("Dilek&çeler"));
    addCommand(petitions, Cmd::TalimatlarTezkereler, QStringLiteral("Talimatlar / Tezkereler"));
    // The petitions menu is built but hidden. Its command still keeps an action that setCommand
    // can enable.
    petitions->menuAction()->setVisible(false);

    QMenu* reports = bar->addMenu(QStringLiteral("&Raporlar"));
    addCommand(reports, Cmd::IcraDosyalariRaporu, QStringLiteral("İcra Dosyaları Raporu"));
    addCommand(reports, Cmd::BilaTebligler, QStringLiteral("Bila Tebliğler Listesi"));
    addCommand(reports, Cmd::TebligiGelmeyenler, QStringLiteral("Tebliği Gelmeyenler Listesi"));
    addCommand(reports, Cmd::TahsilatListesi, QStringLiteral("Tahsilat Listesi"));
    addCommand(reports, Cmd::MalBeyanindaBulunmayanlar, QStringLiteral("Mal Beyanında Bulunmayanlar Listesi"));
    reports->addSeparator();
    addCommand(reports, Cmd::MasraflarListesi, QStringLiteral("Masraflar Listesi"));
    addCommand(reports, Cmd::HarclarListesi, QStringLiteral("Harçlar Listesi"));
    addCommand(reports, Cmd::MahkemeBilgileriListesi, QStringLiteral("Mahkeme Bilgileri Listesi"));
    addCommand(reports, Cmd::TebligatBilgileriListesi, QStringLiteral("Tebligat Bilgileri Listesi"));
    addCommand(reports, Cmd::HacizBilgileriListesi, QStringLiteral("Haciz Bilgileri Listesi"));

    QMenu* support = bar->addMenu(QStringLiteral("&Destek"));
    QMenu* params = support->addMenu(QStringLiteral("&Parametreler"));
    addOwn(params, QStringLiteral("Avukat Büro Bilgileri"), [this] {
        // These dialogs are modal and live on the stack until exec returns.
        Tfrmburo w(session_.db(), this);
        w.exec();
    });
    addOwn(params, QStringLiteral("Avukat Büro Sayaç Bilgileri"), [this] {
        Tfrmsayac w(session_.db(), this);
        w.exec();
    });
    params->addSeparator();
    addCommand(params, Cmd::OnDegerler, QStringLiteral("Ön Değerler ( Oran ve Sabitler )"));
    addCommand(params, Cmd::AvukatUcretTarifesi, QStringLiteral("Avukat Ücret Tarifesi"));
    addCommand(params, Cmd::FaizOranlari, QStringLiteral("Faiz Oranları"));
    addCommand(params, Cmd::KullaniciAkdiFaizOranlari, QStringLiteral("Kullanıcı Tanımlı Akdi Faiz Oranları"));
    addCommand(params, Cmd::IlamliAlacakTipiSecimi, QStringLiteral("İlamlı Takipler için Alacak Tipi Seçimi"));
    addCommand(params, Cmd::TakipTalebiTanimlari, QStringLiteral("Takip Talebi ve Ödeme Emri için Kullanıcı Tanımları"));
    params->addSeparator();
    // The three display options, each written to the configuration at once.
    interestDetail_ = addOwn(params, QStringLiteral("Takip Talebinde Faiz Detayını Göster"), [this] {
        session_.showInterestDetail = interestDetail_->isChecked();
        // This option is stored inverted: an empty value when detail is shown and "1" when it is
        // hidden, unlike the two options below.
        session_.settings.setValue(Settings::TTFaizDetay, session_.showInterestDetail ? QString() : QStringLiteral("1"));
    });
    creditorAddress_ = addOwn(params, QStringLiteral("Takip talebinde, alacaklı adresi göster"), [this] {
        session_.showCreditorAddress = creditorAddress_->isChecked();
        session_.settings.setValue(Settings::TTAlacakliAdres,
                                   session_.showCreditorAddress ? QStringLiteral("1") : QStringLiteral("0"));
    });
    accountSummary_ = addOwn(params, QStringLiteral("Ödeme/İcra emrinde hesap özetini göster"), [this] {
        session_.showAccountSummary = accountSummary_->isChecked();
        // Unchecking writes an empty value here, not "0" as the creditor-address option does.
        session_.settings.setValue(Settings::BugunOderse, session_.showAccountSummary ? QStringLiteral("1") : QString());
    });
    for (QAction* a : {interestDetail_, creditorAddress_, accountSummary_})
        a->setCheckable(true);
    // The interest-detail option is still restored in firstShow, but its menu item is hidden.
    interestDetail_->setVisible(false);
    params->addSeparator();
    addCommand(params, Cmd::TebligatTakibi, QStringLiteral("Tebligat takibi"));
    QMenu* rates = support->addMenu(QStringLiteral("Dö&viz Kuru"));
    addCommand(rates, Cmd::DovizKuruTablosu, QStringLiteral("Döviz Kuru Tablosu"));

    QMenu* tools = bar->addMenu(QStringLiteral("&Araçlar"));
    addCommand(tools, Cmd::BenimDilekcelerim, QStringLiteral("Benim Dilekçelerim (Hazirla)"));
    // A hidden item whose slot does nothing.
    addOwn(tools, QStringLiteral("Kullanıcı Oluştur"), [] {})->setVisible(false);
    auto changePassword = [this] {
        TFrmSifreDegistir w(session_, this);
        w.exec();
    };
    // The same password dialog sits behind one hidden item and one visible item.
    addOwn(tools, QStringLiteral("Kullanıcı Sil - Şifre Değiştir"), changePassword)->setVisible(false);
    addOwn(tools, QStringLiteral("Kullanıcı şifre değiştir"), changePassword);
    tools->addSeparator();
    addCommand(tools, Cmd::VeritabaniYedekle, QStringLiteral("Veritabanı Yedekle"));
    addCommand(tools, Cmd::YedegeDon, QStringLiteral("Yedeğe Dön"));
    tools->addSeparator();
    addOwn(tools, QStringLiteral("Kayıt defteri"), [this] {
        TFrmRegDisplay w(session_.settings, this);
        w.exec();
    });
    addOwn(tools, QStringLiteral("Yönetici paneli"), [this] { openManagerPanel(); });
    addOwn(tools, QStringLiteral("Ekran tema seçimi"), [this] {
        TFrmEkranTema w(session_, this);
        w.exec();
    });
    tools->addSeparator();
    addCommand(tools, Cmd::IcraDaireBilgileri, QStringLiteral("İcra daire bilgileri"));
    addCommand(tools, Cmd::RaporlarEkrani, QStringLiteral("Raporlar Ekranı"));
    addCommand(tools, Cmd::FaizIsimleri, QStringLiteral("Faiz isimleri"));

    QMenu* parties = bar->addMenu(QStringLiteral("&Müvekkil/Borçlu"));
    addCommand(parties, Cmd::MuvekkilListesi, QStringLiteral("Müvekkil Listesi"));
    addCommand(parties, Cmd::BorcluListesi, QStringLiteral("Borçlu Listesi"));

    // The daily work of a file from the keyboard: the bar's items with keys.
    QMenu* work = bar->addMenu(QStringLiteral("Ta&kip"));
    // The shortcuts are window-wide so they work from any focused child. A disabled action does
    // not trigger, so each key acts only once setCommand has registered its command.
    const auto withKey = [this, work](Cmd command, const QString& caption, const QKeySequence& key) {
        QAction* a = addCommand(work, command, caption);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
    };
    withKey(Cmd::Tahsilatlar, QStringLiteral("Tahsilatlar"), QKeySequence(Qt::CTRL | Qt::Key_T));
    withKey(Cmd::Masraflar, QStringLiteral("Masraflar"), QKeySequence(Qt::CTRL | Qt::Key_M));
    withKey(Cmd::DosyaHesabi, QStringLiteral("Hesapla (Dosya Hesabı)"), QKeySequence(Qt::Key_F9));
    withKey(Cmd::SonHesap, QStringLiteral("Son Hesap"), QKeySequence(Qt::SHIFT | Qt::Key_F9));
    work->addSeparator();
    withKey(Cmd::TakipTalebi, QStringLiteral("Takip Talebi"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T));
    withKey(Cmd::TebligZarfi, QStringLiteral("Tebliğ Zarfı"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B));
    // An empty key sequence leaves this item reachable from the menu only.
    withKey(Cmd::TebligZarfiArkaliOnlu, QStringLiteral("Tebliğ Zarfı (Arkalı Önlü)"), QKeySequence());
    withKey(Cmd::TakipKarti, QStringLiteral("Takip Kartı"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K));
    withKey(Cmd::KapakSayfasi, QStringLiteral("Kapak Sayfası"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    withKey(Cmd::Vekaletname, QStringLiteral("Vekaletname"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    withKey(Cmd::TopluDokum, QStringLiteral("Toplu Döküm"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));

    QMenu* help = bar->addMenu(QStringLiteral("&Yardım"));
    addOwn(help, QStringLiteral("Quilbex yardım"), [this] {
        // A non-empty result from openHelpPage is the failure text, and it is shown as a warning.
        const QString failure = openHelpPage(session_.settings);
        if (!failure.isEmpty())
            messages().warn(failure);
    });
    addOwn(help, QStringLiteral("Hakkında ..."), [this] {
        TFrmHakkinda w(session_.settings, this);
        w.exec();
    });

    QMenu* newReports = bar->addMenu(QStringLiteral("Raporlar (Y&eni)"));
    addCommand(newReports, Cmd::MasraflarRaporu, QStringLiteral("Masraflar raporu"));
    addCommand(newReports, Cmd::BorclularListesi, QStringLiteral("Borclular listesi"));
    addCommand(newReports, Cmd::HacizBilgileriRaporu, QStringLiteral("Haciz bilgileri"));
    addCommand(newReports, Cmd::TahsilatlarRaporu, QStringLiteral("Tahsilatlar raporu"));
    addCommand(newReports, Cmd::Sureler, QStringLiteral("Süreler"));

    // Two items of the bar itself.
    for (auto [cmd, caption] : {std::pair{Cmd::Duyuru, QStringLiteral("D&uyuru")},
                                std::pair{Cmd::Izlenceler, QStringLiteral("Iz&lenceler (Yapılan ve yapılacak işler)")}}) {
        QAction* a = bar->addAction(caption);
        a->setEnabled(false);
        actions_.insert(cmd, a);
        // The binding is copied into a plain variable because a lambda cannot capture a structured
        // binding before C++20.
        const Cmd c = cmd;
        connect(a, &QAction::triggered, this, [this, c] { run(c); });
    }
}

QAction* Tfrmicra::menuAction(const QString& caption) const
{
    // Captions are compared without their mnemonic marks.
    auto plain = [](QString text) { return text.remove(QLatin1Char('&')); };
    // Searches every QAction below the window and returns the first whose text matches with the
    // marks removed; for example "Ta&kip" matches "Takip". Returns null when none matches.
    for (QAction* a : findChildren<QAction*>())
        if (plain(a->text()) == plain(caption))
            return a;
    return nullptr;
}

void Tfrmicra::openMenuBar()
{
    // Hidden menus such as "Dilekçeler" are skipped, and so are the bar's own actions that have no
    // menu. When none qualifies, no menu opens.
    for (QAction* a : menuBar()->actions())
        if (a->isVisible() && a->isEnabled() && a->menu()) {
            menuBar()->setActiveAction(a);
            return;
        }
}

// --- Commands -----------------------------------------------------------------

void Tfrmicra::setCommand(Cmd command, std::function<void()> handler)
{
    // An empty handler unregisters the command. The menu action, if there is one, and the
    // navigation item then follow its state.
    const bool active = static_cast<bool>(handler);
    if (active)
        handlers_.insert(command, std::move(handler));
    else
        handlers_.remove(command);
    if (QAction* a = actions_.value(command))
        a->setEnabled(active);
    nav_->setItemEnabled(id(command), active);
    // The "Tahsilatlar" item and action stay enabled while either the lira handler or the
    // foreign-currency handler exists, because run() redirects between the two. For example,
    // registering only TahsilatlarDoviz still enables "Tahsilatlar"; clearing Tahsilatlar while
    // Doviz remains disables it above, and it is enabled again here.
    if (command == Cmd::TahsilatlarDoviz || command == Cmd::Tahsilatlar) {
        const bool collections = hasCommand(Cmd::Tahsilatlar) || hasCommand(Cmd::TahsilatlarDoviz);
        nav_->setItemEnabled(id(Cmd::Tahsilatlar), collections);
        if (QAction* a = actions_.value(Cmd::Tahsilatlar))
            a->setEnabled(collections);
    }
}

void Tfrmicra::setPartyHandler(std::function<void(bool, qint64)> handler) { partyHandler_ = std::move(handler); }

void Tfrmicra::setTaskHandler(std::function<void(TaskAction, qint64)> handler)
{
    taskHandler_ = std::move(handler);
    // The overview offers task editing only while a task handler is set.
    overview_->setTaskEditingAvailable(static_cast<bool>(taskHandler_));
}

void Tfrmicra::run(Cmd command)
{
    // Collections open the foreign-currency window for a foreign-currency file.
    if (command == Cmd::Tahsilatlar && file_ && !file_->isLira() && hasCommand(Cmd::TahsilatlarDoviz))
        command = Cmd::TahsilatlarDoviz;
    const auto it = handlers_.constFind(command);
    if (it == handlers_.constEnd())
        return;
    // The handler is copied before the call, so a handler that re-registers its own command does
    // not replace the function while it is running.
    const std::function<void()> handler = *it;
    // Every command passes here: whatever stops its window (a lost database
    // connection, memory running out) is told to the user, and the program
    // goes on.
    try {
        handler();
    } catch (...) {
        // After a failure, afterCommand is skipped and nothing is refreshed.
        reportCommandFailure(commandFailureText(std::current_exception()), &session_);
        return;
    }
    afterCommand(command);
}

void Tfrmicra::afterCommand(Cmd command)
{
    // Most refreshes apply only while the overview is shown. The claim-basis marks, the notes and
    // the current file's header are refreshed in any view.
    const bool overview = view_ == View::Overview;
    try {
        switch (command) {
        case Cmd::Masraflar:
        case Cmd::Tahsilatlar:
        case Cmd::TahsilatlarDoviz:
        case Cmd::IlkMasraflar:
        case Cmd::HacizBilgileri:
        case Cmd::OdemePlani:
        case Cmd::IhtiyatiHaciz:
            if (overview)
                refreshOverview();
            break;
        case Cmd::SozlesmeBilgileri:
            if (overview)
                refreshOverview();
            setClaimBasisItems();
            break;
        case Cmd::Indirim:
            if (overview)
                rebuildAccountSummary();
            break;
        case Cmd::Tebligler:
            if (overview)
                rebuildHistory();
            break;
        case Cmd::Notlar:
            reloadNotes();
            break;
        case Cmd::IlamBilgileri:
            if (overview)
                rebuildHistory();
            setClaimBasisItems();
            break;
        case Cmd::MerhunBilgileri:
        case Cmd::KiraBilgileri:
            setClaimBasisItems();
            break;
        case Cmd::IcraDosyalariRaporu:
            loadCurrentFile();
            break;
        default:
            break;
        }
    } catch (const db::DbError& e) {
        messages().error(e.text());
    }
}

// --- Views ----------------------------------------------------------------------

void Tfrmicra::setView(View v, QWidget* widget)
{
    // Swaps the page of a view. The new widget takes the old one's position in the stack and, if
    // the old one was on screen, its place as the current page.
    QWidget* old = viewWidgets_.value(v);
    // A null widget, or the widget already in place, changes nothing.
    if (!widget || widget == old)
        return;
    const bool current = views_->currentWidget() == old;
    // With no old widget, indexOf gives -1 and the new widget is appended to the stack.
    views_->insertWidget(views_->indexOf(old), widget);
    viewWidgets_[v] = widget;
    if (current)
        views_->setCurrentWidget(widget);
    if (old) {
        views_->removeWidget(old);
        // placeholder_ is cleared here because the replaced list is deleted below. Every later use
        // checks it for null.
        if (old == placeholder_)
            placeholder_ = nullptr;
        if (old == overview_)
            overview_->hide();  // kept: the overview's panels are still filled through it
        else
            old->deleteLater();
    }
    // A new search page may hold a different table, so the first-steps note is moved there or
    // dropped.
    if (v == View::Search)
        updateFirstSteps();
}

QWidget* Tfrmicra::viewWidget(View v) const { return viewWidgets_.value(v); }

void Tfrmicra::switchView(View v)
{
    // Leaving a view.
    if (view_ == View::Editor)
        topBar_->setVisible(true);
    else if (view_ == View::Overview && v != View::Overview) {
        // Leaving the overview hides "Bul" and locks the date field, which only the overview uses.
        find_->setVisible(false);
        date_->setEnabled(false);
    }
    // previous_ records the view being left, even when v equals the current view.
    previous_ = view_;
    view_ = v;
    views_->setCurrentWidget(viewWidgets_.value(v));
    switch (v) {
    case View::Editor:
        // The editor takes the whole window: the top bar hides here, and setGroupVisibility hides
        // the navigation bar.
        topBar_->setVisible(false);
        setGroupVisibility();
        break;
    case View::Overview:
        find_->setVisible(true);
        setGroupVisibility();
        // The overview is filled only after the view is set, then the date field is enabled.
        refreshOverview();
        date_->setEnabled(true);
        break;
    case View::Search:
        find_->setVisible(false);
        date_->setEnabled(false);
        setGroupVisibility();
        updateFirstSteps();
        // Focus goes to the list's grid so the keyboard works at once. This is skipped when the
        // list page has been replaced.
        if (placeholder_) {
            placeholder_->setFocus();
            placeholder_->grid()->setFocus();
        }
        break;
    }
    // Emitted on every switch, including a switch to the view already shown.
    emit viewChanged(v);
}

void Tfrmicra::setGroupVisibility()
{
    // navVisibility decides each group from the view, whether the list has files, whether a file
    // is loaded and the claim-basis kinds; this method only applies its result.
    const NavVisibility v = navVisibility(view_, !list_.isEmpty(), file_.has_value(), basis_);
    nav_->setGroupVisible(GDosya, v.dosya);
    nav_->setGroupVisible(GIslemler, v.islemler);
    nav_->setGroupVisible(GDokumler, v.dokumler);
    nav_->setGroupVisible(GTDayanagi, v.tDayanagi);
    nav_->setItemVisible(id(Cmd::Degistir), v.degistir);
    nav_->setItemVisible(id(Cmd::Sil), v.sil);
    // The navigation bar is hidden only in the editor.
    nav_->setVisible(view_ != View::Editor);
}

FirstStepsNote* Tfrmicra::firstSteps() const { return firstSteps_.data(); }

// The first steps lie over the list of the search view as long as the
// office has no saved file.
void Tfrmicra::updateFirstSteps()
{
    QWidget* search = viewWidgets_.value(View::Search);
    QTableView* list = search ? search->findChild<QTableView*>() : nullptr;
    // A note attached to another table, because the search page was replaced, is deleted before a
    // new one is made.
    if (firstSteps_ && firstSteps_->list() != list) {
        delete firstSteps_;
        firstSteps_ = nullptr;
    }
    if (!list)
        return;
    // The database is asked each time, so once a file is saved the next update hides the note.
    const bool empty = !officeHasFiles(session_.db());
    if (!firstSteps_ && empty)
        firstSteps_ = new FirstStepsNote(list);
    if (firstSteps_) {
        // The missing values are computed for today's date, and only while the note is shown.
        if (empty)
            firstSteps_->setMissing(missingValuesOfYear(session_.db(), QDate::currentDate()));
        firstSteps_->setVisible(empty);
    }
}

// --- Navigation -------------------------------------------------------------------

void Tfrmicra::setNavigationList(const QList<qint64>& keys, int currentRow)
{
    // Sets the keys and the current row, loads that file, and then selects its row in the list
    // page if the page still exists.
    list_.setFiles(keys, currentRow);
    loadCurrentFile();
    if (placeholder_)
        placeholder_->selectRow(list_.row());
    updateFirstSteps();
}

void Tfrmicra::updateMoveButtons()
{
    back_->setEnabled(list_.canGoBack());
    forward_->setEnabled(list_.canGoForward());
}

void Tfrmicra::loadCurrentFile()
{
    try {
        // An empty list leaves no current file. A database error also clears file_ and is shown,
        // so later steps see no file rather than the previous one.
        file_ = list_.isEmpty() ? std::nullopt : loadFileHeader(session_.db(), list_.current());
    } catch (const db::DbError& e) {
        file_.reset();
        messages().error(e.text());
    }
    // The move buttons, claim-basis items and listeners are updated even after a failed load.
    updateMoveButtons();
    setClaimBasisItems();
    emit currentFileChanged(currentFile());
}

void Tfrmicra::chooseRow(int row)
{
    // The file is reloaded only when list_.select accepts the row.
    if (list_.select(row))
        loadCurrentFile();
}

void Tfrmicra::openRow(int row)
{
    // An empty list never opens the overview.
    if (list_.isEmpty())
        return;
    chooseRow(row);
    switchView(View::Overview);
}

void Tfrmicra::goBack()
{
    if (list_.back())
        showMovedFile();
}

void Tfrmicra::goForward()
{
    if (list_.forward())
        showMovedFile();
}

// After "Geri" or "İleri": the new current file, its row in the list, and
// its figures (the whole overview when that is the view shown).
void Tfrmicra::showMovedFile()
{
    loadCurrentFile();
    if (placeholder_)
        placeholder_->selectRow(list_.row());
    // In the overview the whole page is refreshed. In other views, when a file is loaded, its
    // account summary is still computed without being shown, and any database error is reported.
    if (view_ == View::Overview)
        refreshOverview();
    else if (file_)
        computeAccountQuietly();
}

void Tfrmicra::computeAccountQuietly()
{
    if (!file_ || !hasAccountComputer())
        return;
    try {
        buildAccountSummary(session_, *file_);
    } catch (const db::DbError& e) {
        messages().error(e.text());
    }
}

void Tfrmicra::setClaimBasisItems()
{
    // All four items are hidden first and then shown again only for the kinds the file's follow-up
    // type allows. Each shown item gets a tick when its record exists and an empty ring when it
    // does not.
    const Cmd items[] = {Cmd::IlamBilgileri, Cmd::MerhunBilgileri, Cmd::SozlesmeBilgileri, Cmd::KiraBilgileri};
    for (Cmd c : items)
        nav_->setItemVisible(id(c), false);
    // basis_ is also read by setGroupVisibility, so it is set before that call at the end.
    basis_ = file_ ? claimBasisItemsFor(file_->Icra_takiptip) : ClaimBasisItems{};
    ClaimBasisItems found;
    // When the lookup fails, found keeps its default value and the error is shown.
    if (file_ && basis_.any()) {
        try {
            found = claimBasisRecords(session_.db(), file_->Icra_sira, basis_);
        } catch (const db::DbError& e) {
            messages().error(e.text());
        }
    }
    const bool shown[] = {basis_.ilam, basis_.merhun, basis_.sozlesme, basis_.kira};
    const bool has[] = {found.ilam, found.merhun, found.sozlesme, found.kira};
    // Index i matches items, shown and has: 0 ilam, 1 merhun, 2 sözleşme, 3 kira.
    for (int i = 0; i < 4; ++i) {
        nav_->setItemVisible(id(items[i]), shown[i]);
        if (shown[i])
            nav_->item(id(items[i]))->setIcon(markIcon(has[i]));
    }
    setGroupVisibility();
}

// --- Overview -----------------------------------------------------------------------

void Tfrmicra::refreshOverview()
{
    // With no file every panel is cleared and tasks_ is emptied, so markTaskDone then finds no
    // task.
    if (!file_) {
        overview_->showHeader(FileHeader{});
        overview_->setParties({}, {});
        overview_->clearAccountSummary(QStringLiteral("Görüntülenecek kayıt yok"));
        overview_->setHistory({});
        overview_->setNotes({});
        tasks_.clear();
        overview_->setTasks({});
        return;
    }
    try {
        // Parties, header, account, history, notes and tasks are filled in that order. The first
        // database error stops the rest and also skips the date warning.
        overview_->setParties(fileCreditors(session_.db(), file_->Icra_sira), fileDebtors(session_.db(), file_->Icra_sira));
        overview_->showHeader(*file_);
        rebuildAccountSummary();
        rebuildHistory();
        reloadNotes();
        reloadTasks();
    } catch (const db::DbError& e) {
        messages().error(e.text());
        return;
    }
    warnWhenFiledAfterDate();
}

void Tfrmicra::rebuildAccountSummary()
{
    if (!file_)
        return;
    // Without an account computer the panel says the table cannot be computed. A null result or a
    // database error says the computation failed.
    if (!hasAccountComputer()) {
        overview_->clearAccountSummary(QStringLiteral("Takip cetveli hesaplanamıyor"));
        return;
    }
    try {
        const auto rows = buildAccountSummary(session_, *file_);
        if (rows)
            overview_->setAccountSummary(*rows, file_->Icra_takiptarihi);
        else
            overview_->clearAccountSummary(QStringLiteral("Takip cetveli hesaplanamadı"));
    } catch (const db::DbError& e) {
        overview_->clearAccountSummary(QStringLiteral("Takip cetveli hesaplanamadı"));
        messages().error(e.text());
    }
}

void Tfrmicra::rebuildHistory()
{
    if (file_)
        overview_->setHistory(fileHistory(session_.db(), file_->Icra_sira, file_->Icra_parabirimi, file_->Icra_takiptarihi));
}

void Tfrmicra::reloadNotes()
{
    if (file_)
        overview_->setNotes(fileNotes(session_.db(), file_->Icra_sira));
}

void Tfrmicra::reloadTasks()
{
    if (!file_)
        return;
    // tasks_ keeps the loaded rows so that markTaskDone can find each task's row version.
    tasks_ = openTasks(session_.db(), file_->Icra_sira);
    overview_->setTasks(tasks_);
}

void Tfrmicra::warnWhenFiledAfterDate()
{
    // The warning compares the file with the date field's current value.
    if (file_ && filedAfter(*file_, date_->value()))
        messages().warn(kFilingAfterAccountDate);
}

void Tfrmicra::accountDateChanged(const QDate& date)
{
    // Both session dates follow the field. Only the account summary is rebuilt, and only in the
    // overview.
    session_.AccountDate = date;
    session_.CalculationDate = date;
    if (view_ == View::Overview)
        rebuildAccountSummary();
}

void Tfrmicra::summaryRowActivated(const QString& caption)
{
    Cmd c;
    // Maps a summary row's caption to its command. For example "Tahsilatlar USD" opens
    // collections, while any other caption does nothing.
    if (caption == QLatin1String("Asıl Alacak"))
        c = Cmd::AlacakBilgileri;
    else if (caption == QLatin1String("İlk Masraflar"))
        c = Cmd::IlkMasraflar;
    else if (caption == QLatin1String("Masraflar"))
        c = Cmd::Masraflar;
    else if (caption == QLatin1String("Tahsilatlar") || caption == QLatin1String("Tahsilatlar USD"))
        c = Cmd::Tahsilatlar;
    else
        return;
    // Collections pass when either the lira handler or the foreign-currency handler exists,
    // matching how setCommand enables them.
    if (!hasCommand(c) && !(c == Cmd::Tahsilatlar && hasCommand(Cmd::TahsilatlarDoviz)))
        return;
    if (c == Cmd::Tahsilatlar && file_ && !file_->isLira() && hasCommand(Cmd::TahsilatlarDoviz))
        c = Cmd::TahsilatlarDoviz;
    // The handler is called directly rather than through run(), and the whole overview is then
    // refreshed.
    handlers_.value(c)();
    refreshOverview();
}

void Tfrmicra::markTaskDone(qint64 islemlerSira)
{
    // The user confirms first. An id not among the loaded tasks does nothing.
    if (!messages().askDestructive(kAskTaskDone))
        return;
    const auto task = std::find_if(tasks_.begin(), tasks_.end(),
                                   [islemlerSira](const OpenTask& t) { return t.Islemler_sira == islemlerSira; });
    if (task == tasks_.end())
        return;
    try {
        // The stored row version makes this fail with RowChangedElsewhere when the task was
        // changed elsewhere. The user is then offered a reload.
        shell::markTaskDone(session_.db(), islemlerSira, task->Satir_surum);
        reloadTasks();
    } catch (const db::RowChangedElsewhere& e) {
        if (offerReload(e))
            reloadTasks();
    } catch (const db::DbError& e) {
        messages().error(e.text());
    }
}

// --- Menu windows of the shell ----------------------------------------------------------

void Tfrmicra::openManagerPanel()
{
    if (isManager(session_)) {
        TFrmYoneticiPaneli panel(session_, this);
        // The e-mail settings handler is passed on only when one is registered.
        if (hasCommand(Cmd::EmailAyarlari))
            panel.setEmailSettingsHandler(handlers_.value(Cmd::EmailAyarlari));
        panel.exec();
        return;
    }
    // A user who is not a manager is warned. A manager account is then ensured with the default
    // password, and the login dialog opens.
    messages().warn(userText::ManagerNeeded);
    if (!Users(session_.db()).ensureManager(managerDefaultPassword(session_)))
        messages().error(userText::ManagerInsertFailed);
    Tfrmsifre login(session_, this);
    login.exec();
}

// --- Show handler ------------------------------------------------------------------------

void Tfrmicra::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // firstShow runs once, queued until after the show event has returned.
    if (!shownOnce_) {
        shownOnce_ = true;
        QTimer::singleShot(0, this, &Tfrmicra::firstShow);
    }
}

void Tfrmicra::firstShow()
{
    const QDate today = QDate::currentDate();
    {
        // Signals are blocked so that setting today's date does not reach accountDateChanged; the
        // session dates are set directly just below.
        const QSignalBlocker block(date_);
        date_->setValue(today);
    }
    session_.AccountDate = today;
    session_.CalculationDate = today;
    switchView(View::Search);
    // The checked states come from the session. setChecked does not emit triggered, so the
    // settings are not written again.
    interestDetail_->setChecked(session_.showInterestDetail);
    creditorAddress_->setChecked(session_.showCreditorAddress);
    accountSummary_->setChecked(session_.showAccountSummary);
    // The stored theme is applied only when it differs from the one already in use.
    if (!session_.themeName.isEmpty() && session_.themeName != currentTheme())
        applyTheme(session_.themeName);
    fetchNotices();
}

void Tfrmicra::fetchNotices()
{
    const QString base = session_.settings.value(Settings::WebAdresi);
    if (base.trimmed().isEmpty())
        return;  // no site configured: nothing is fetched
    // The office message is fetched first, and its arrival decides whether the release date is
    // fetched next.
    fetchText(network_, makerAddress(base, officeMessagePath(session_.UserID)), this,
              [this](const QString& text) { officeMessageArrived(text); });
}

void Tfrmicra::officeMessageArrived(const QString& text)
{
    // An empty text shows no message but is still passed to updateCheckWanted.
    if (!text.isEmpty()) {
        TFrmMesaj w(text, this);
        w.exec();
    }
    if (!updateCheckWanted(text))
        return;
    fetchText(network_, makerAddress(session_.settings.value(Settings::WebAdresi), kReleaseDatePath), this,
              [this](const QString& t) { releaseDateArrived(t); });
}

void Tfrmicra::releaseDateArrived(const QString& text)
{
    // Compares the stored update value with the fetched text. The download handler runs only when
    // the user agrees and a handler is registered.
    if (!updateAvailable(session_.settings.value(Settings::Update), text))
        return;
    if (messages().ask(kAskDownloadUpdate) && hasCommand(Cmd::GuncellemeIndir))
        handlers_.value(Cmd::GuncellemeIndir)();
}

// --- Keys and closing -------------------------------------------------------------------------

bool Tfrmicra::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched == date_) {
        const auto* k = static_cast<QKeyEvent*>(event);
        // One warning per Enter, after the figures were rebuilt; a date the
        // field refuses is said by the field itself.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !dateWarningDue_
            && date_->refusal().isEmpty()) {
            // dateWarningDue_ ignores further Enters until the queued warning has run. Queuing the
            // warning lets the date change be handled first.
            dateWarningDue_ = true;
            QTimer::singleShot(0, this, [this] {
                dateWarningDue_ = false;
                warnWhenFiledAfterDate();
            });
        }
    }
    // The event is never consumed here, so the field still receives the key.
    return QMainWindow::eventFilter(watched, event);
}

void Tfrmicra::closeEvent(QCloseEvent* e)
{
    // The injected before-close hook, when set, runs before the default close handling.
    if (beforeClose_)
        beforeClose_();
    QMainWindow::closeEvent(e);
}

}  // namespace icra::shell
