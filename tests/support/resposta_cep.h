#pragma once
// The postal-code service's reply to an operation (ConsultaCep, ConsultaEndereco) with its items,
// for the scripted HTTP responder.

#include "support/http_responder.h"

#include <vector>

namespace tavro::test {

struct Endereco {
    QByteArray cep, endereco, bairro, municipio, uf;
};

inline ScriptedReply respostaCep(const char* operacao, const std::vector<Endereco>& itens)
{
    QByteArray corpo;
    for (const Endereco& e : itens)
        corpo += "<item><cod_munic>3550308</cod_munic><cep>" + e.cep + "</cep><endereco>" + e.endereco + "</endereco><uf>" +
                 e.uf + "</uf><nome_munic>" + e.municipio + "</nome_munic><bairro>" + e.bairro + "</bairro></item>";
    const QByteArray op(operacao);
    return ScriptedReply::Xml("<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><e:Body><r:" + op +
                              "Response xmlns:r=\"urn:U_SDM-ISDMCep\"><return>" + corpo + "</return></r:" + op +
                              "Response></e:Body></e:Envelope>");
}

}  // namespace tavro::test
