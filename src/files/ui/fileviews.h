#pragma once
// Puts the file search and the file record editor into the main window and
// hands it the commands "Yeni", "Değiştir" and "Sil". The main program calls
// installFileViews once, after the main window is made.

namespace icra::shell {
class Session;
class Tfrmicra;
}

namespace icra::files::ui {

class TFrameArabul_;
class TFrameIcraKayit_;

struct FileViews {
    TFrameArabul_* search = nullptr;
    TFrameIcraKayit_* editor = nullptr;
};

FileViews installFileViews(shell::Tfrmicra& window, shell::Session& session);

}  // namespace icra::files::ui
