#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/support/TempFolder.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Writes a self-signed certificate for the name "localhost" only, with its key, made fresh
// for the test (nothing secret is kept in the tree).
bool WriteSelfSignedCertificate(const fs::path& certFile, const fs::path& keyFile) {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
    if (!key || !cert) {
        return false;
    }
    // The stored version counts from zero, so 2 means X.509 version 3, the one that may carry the
    // extensions added below.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // Validity begins a minute in the past, so the certificate is already valid when the handshake
    // checks the clock.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
    // Issuer equal to subject makes it self-signed. The call copies the name, so the CN entry has
    // to be in place first.
    X509_set_issuer_name(cert.get(), name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert.get(), cert.get(), nullptr, nullptr, 0);
    for (auto [nid, value] : {std::pair{NID_subject_alt_name, "DNS:localhost"},
                              std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
        if (extension == nullptr) {
            return false;
        }
        X509_add_ext(cert.get(), extension, -1);
        // X509_add_ext stores a copy, so this one is still ours to free.
        X509_EXTENSION_free(extension);
    }
    // Signing comes last because the signature covers every field set above. The call returns the
    // signature's size, and zero on failure.
    if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0) {
        return false;
    }
    FILE* certOut = std::fopen(certFile.c_str(), "w");
    FILE* keyOut = std::fopen(keyFile.c_str(), "w");
    const bool written =
        certOut != nullptr && keyOut != nullptr && PEM_write_X509(certOut, cert.get()) == 1 &&
        PEM_write_PrivateKey(keyOut, key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
    if (certOut != nullptr) {
        std::fclose(certOut);
    }
    if (keyOut != nullptr) {
        std::fclose(keyOut);
    }
    return written;
}

class HttpsVerificationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        ASSERT_TRUE(WriteSelfSignedCertificate(folder_ / "cert.pem", folder_ / "key.pem"));
        server_ = std::make_unique<httplib::SSLServer>((folder_ / "cert.pem").c_str(),
                                                       (folder_ / "key.pem").c_str());
        ASSERT_TRUE(server_->is_valid());
        server_->Get("/secure", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("secure " + req.get_header_value("Authorization"), "text/plain");
        });
        // Binding before the thread starts makes the port known here, without waiting on the
        // listener.
        port_ = server_->bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void TearDown() override {
        // TearDown also runs when an ASSERT in SetUp failed, and then the thread may never have
        // started.
        if (thread_.joinable()) {
            server_->stop();
            thread_.join();
        }
        Log::SetConsoleEnabled(true);
    }

    HttpResponse Fetch(const std::string& host, HttpClientOptions options) {
        MainThreadDispatcher dispatcher;
        std::optional<HttpResponse> response;
        {
            HttpClient client(dispatcher, std::move(options));
            HttpRequest request;
            request.url = "https://" + host + ":" + std::to_string(port_) + "/secure";
            request.headers = {{"Authorization", "Basic OnRva2Vu"}};
            client.Send(request, {nullptr, [&](HttpResponse r) { response = std::move(r); }});
            EXPECT_TRUE(test::DrainUntil(dispatcher, [&] { return response.has_value(); }));
        }
        return response.value_or(HttpResponse{});
    }

    test::TempFolder folder_{"mj-https"};
    std::unique_ptr<httplib::SSLServer> server_;
    int port_ = 0;
    std::thread thread_;
};

TEST_F(HttpsVerificationTest, AnUntrustedCertificateIsRefused) {
    const HttpResponse response = Fetch("localhost", {});
    EXPECT_EQ(response.error, HttpError::Tls) << response.errorMessage;
    // The handler always answers with text, so an empty body shows that nothing of its reply got
    // through.
    EXPECT_TRUE(response.body.empty());
}

TEST_F(HttpsVerificationTest, ATrustedCertificateMustNameTheHost) {
    HttpClientOptions trusting;
    trusting.caFile = (folder_ / "cert.pem").string();
    const HttpResponse wrongName = Fetch("127.0.0.1", trusting);
    EXPECT_EQ(wrongName.error, HttpError::Tls) << "the certificate names localhost only";

    const HttpResponse right = Fetch("localhost", trusting);
    EXPECT_TRUE(right.Ok()) << HttpErrorName(right.error) << " " << right.errorMessage;
    EXPECT_EQ(right.body, "secure Basic OnRva2Vu") << "credentials go over https";
}

}  // namespace
}  // namespace eng
