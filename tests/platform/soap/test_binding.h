#pragma once
// A small binding registered by the tests: a document service with two types of one XML name in two
// namespaces, an unqualified service with an empty action, an rpc service and its ISO-8859-1 twin.

#include "platform/soap/registry.h"

namespace soaptest {

using namespace tavro::soap;

const EnumInfo& Cor();
const TypeInfo& ItemA();      // "Item" in urn:tipos/A
const TypeInfo& ItemB();      // "Item" in urn:tipos/B
const ArrayInfo& ArrayOfItem();
const ArrayInfo& ArrayOfString();
const StreamInfo& Stream();
const TypeInfo& RetornoA();   // CodigoMensagem, Objeto (Item A), Status
const TypeInfo& RetornoB();   // Objeto (Item B)
const TypeInfo& RetornoLista();  // Objeto (array of Item A)
const TypeInfo& RequestTO();
const TypeInfo& FieldTO();
const ArrayInfo& ResponseTO();
const TypeInfo& Registro();   // rpc record: codigo, nome

// Member indexes of ItemA.
enum { kCodigo, kNome, kValor, kQuando, kCor, kSub, kTags, kFixo, kItens };

void RegisterAll();  // once

}  // namespace soaptest
