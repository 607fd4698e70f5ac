#pragma once

class HttpTransport;
class LocalSettings;
class Notifier;
class ReportExport;
class TokenStore;

// What the controller's parts need from outside. All of them must outlive it.
struct AppServices {
    HttpTransport &transport; // every client's way to the network
    TokenStore &tokens; // refresh token of the session (over the credential store)
    LocalSettings &settings; // server address and remembered organisation
    Notifier &notifier; // desktop notifications of the alert watcher
    ReportExport &reportExport; // save / share-or-save of report PDFs
};
