#pragma once
// A small binding registered by the tests: a document service with two types of one XML name in two
// namespaces, an unqualified service with an empty action, an rpc service and its ISO-8859-1 twin.

#include "platform/soap/registry.h"

namespace soaptest {

using namespace tavro::soap;

const EnumeracaoInfo& Cor();
const ContratoInfo& ItemA();  // "Item" in urn:tipos/A
const ContratoInfo& ItemB();  // "Item" in urn:tipos/B
const ArranjoInfo& ArrayOfItem();
const ArranjoInfo& ArrayOfString();
const FluxoInfo& Stream();
const ContratoInfo& RetornoA();      // CodigoMensagem, Objeto (Item A), Status
const ContratoInfo& RetornoB();      // Objeto (Item B)
const ContratoInfo& RetornoLista();  // Objeto (array of Item A)
const ContratoInfo& RequestTO();
const ContratoInfo& FieldTO();
const ArranjoInfo& ResponseTO();
const ContratoInfo& Registro();  // rpc record: codigo, nome

// Member indexes of ItemA; Rotulos (text) and Filhos (records) are inline arrays, their items
// repeated under the member's name.
enum { kCodigo, kNome, kValor, kQuando, kCor, kSub, kTags, kFixo, kItens, kRotulos, kFilhos, kPeso, kAnexo };

void RegisterAll();  // once

}  // namespace soaptest
