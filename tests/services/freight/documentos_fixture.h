#pragma once
// The document services registered under the test namespaces of fixture.h, and the SOAP envelopes
// their calls send and receive.

#include <QByteArray>
#include <QString>

namespace fretetest {

// The load service's types, then INFe, ICTe and IMDFe.
void RegistraDocumentos();

// What a request's SOAP body holds, namespaces written back as the marks of fixture.h
// ("urn:servico/" as "!").
QString Corpo(const QByteArray& requisicao);

// A reply of operation op whose result element holds resultado (members of VUR.WebService).
QByteArray Resposta(const QString& op, const QString& resultado);

}  // namespace fretetest
