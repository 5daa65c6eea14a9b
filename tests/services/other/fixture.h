#pragma once
// The other bindings registered once, under test namespaces and the tracking host of the tests, and
// what the call tests share: a proxy's invoker on the scripted responder, SOAP reply envelopes.

#include "platform/soap/rio.h"
#include "support/http_responder.h"

namespace outrostest {

inline const QString kServico = QStringLiteral("http://servicos.teste/");  // freight service namespace
inline const QString kRavexHost = QStringLiteral("https://rastreio.teste");
inline const QString kRavexUrl = QStringLiteral("https://rastreio.teste/sivirafull/Service.asmx");
inline const QString kSafeTrace = QStringLiteral("http://safetrace.teste/");

// Sets the settings, then runs every unit initialization of the other bindings (once).
void RegistraOutros();
// Every unit initialization of the other bindings, as the library's load runs them.
void InicializaOutros();

// An invoker for the responder's address with short time-outs.
void Prepara(tavro::soap::THTTPRIO& rio);

// A SOAP 1.1 envelope around a body (soap:, xsi:, xsd:, enc: declared on it).
QByteArray Envelope(const QByteArray& body);

// The request's body as text (ISO-8859-1 read as Latin-1, else UTF-8).
QString Corpo(const tavro::test::RecordedRequest& r);

}  // namespace outrostest
