/*
 * Runs one libcurl SMTP upload. sendMail builds the smtp or smtps URL, the envelope sender and the
 * recipient list, then lets libcurl pull the finished message through readMessage from an Upload
 * cursor. The unique_ptr deleters release the libcurl handles on every return path. An empty
 * result means success; any failure becomes one Turkish line.
 */
#include "tools/eposta/smtpsender.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace icra::eposta {

namespace {

struct Upload {
    const QByteArray* data;
    qsizetype offset = 0;
};

// This is libcurl's read callback. It copies at most size*count bytes from the current offset and
// advances the offset; returning 0 at the end tells libcurl the message is complete.
size_t readMessage(char* buffer, size_t size, size_t count, void* user)
{
    auto* up = static_cast<Upload*>(user);
    const size_t room = size * count;
    const size_t left = static_cast<size_t>(up->data->size() - up->offset);
    const size_t n = std::min(room, left);
    std::memcpy(buffer, up->data->constData() + up->offset, n);
    up->offset += static_cast<qsizetype>(n);
    return n;
}

struct SlistFree {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
struct EasyFree {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

}  // namespace

QString sendMail(const SmtpJob& job)
{
    // A function-local static, so the global initialisation runs only once per process, however
    // often sendMail is called.
    static const CURLcode globalInit = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (globalInit != CURLE_OK)
        return QStringLiteral("Posta kitaplığı başlatılamadı");

    std::unique_ptr<CURL, EasyFree> curl(curl_easy_init());
    if (!curl)
        return QStringLiteral("Posta kitaplığı başlatılamadı");
    CURL* c = curl.get();

    const bool smtps = job.implicitTls;
    const QByteArray url = QStringLiteral("%1://%2:%3")
                               .arg(smtps ? QStringLiteral("smtps") : QStringLiteral("smtp"), job.host)
                               .arg(job.port)
                               .toUtf8();
    const QByteArray login = job.login.toUtf8();
    const QByteArray password = job.password.toUtf8();
    const QByteArray from = "<" + job.from.toUtf8() + ">";
    const QByteArray caFile = job.caFile.toLocal8Bit();

    std::unique_ptr<curl_slist, SlistFree> rcpt;
    for (const QString& r : job.recipients) {
        curl_slist* next = curl_slist_append(rcpt.get(), ("<" + r.toUtf8() + ">").constData());
        if (!next)
            return QStringLiteral("Bellek yetersiz");
        (void)rcpt.release();
        rcpt.reset(next);
    }

    Upload upload{&job.message};
    char errorText[CURL_ERROR_SIZE] = {0};

    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // CURLUSESSL_ALL makes the session fail when the server offers no STARTTLS; peer and host name
    // checks stay on.
    curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
    curl_easy_setopt(c, CURLOPT_USERNAME, login.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &readMessage);
    curl_easy_setopt(c, CURLOPT_READDATA, &upload);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(job.message.size()));
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, static_cast<long>(job.timeoutSeconds));
    // Signals are turned off because main.cpp calls sendMail on a worker thread.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);

    const CURLcode rc = curl_easy_perform(c);
    if (rc == CURLE_OK)
        return {};

    long answer = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &answer);
    QString why = QString::fromUtf8(errorText).trimmed();
    if (why.isEmpty())
        why = QString::fromUtf8(curl_easy_strerror(rc));
    QString text = QStringLiteral("E-posta gönderilemedi (%1:%2): %3").arg(job.host).arg(job.port).arg(why);
    // The server's last answer code, when there was one, is appended, as in " [sunucu yanıtı
    // 550]".
    if (answer > 0)
        text += QStringLiteral(" [sunucu yanıtı %1]").arg(answer);
    return text;
}

}  // namespace icra::eposta
