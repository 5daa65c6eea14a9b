/*
 * Builds the type descriptors of the test services and enters them in the two global registries.
 * Each descriptor is a function-local static made on first use, so other descriptors, the
 * registries and the tests all refer to the same object by address. RegisterAll ties them
 * together: it describes the interfaces with these types, adds namespaces, actions and flags per
 * method and parameter, and then registers the types under their XML names. A test calls it before
 * it looks up a method or a type.
 */
#include "test_binding.h"

namespace soaptest {

// The lambda runs once, on the first call, and lets the object be filled before it becomes const.
// Most descriptors below are built in this way.
const EnumeracaoInfo& Cor()
{
    static const EnumeracaoInfo e = [] {
        EnumeracaoInfo x;
        x.name = "Cor";
        x.values = {"Azul", "Vermelho", "Ação"};
        return x;
    }();
    return e;
}
const ArranjoInfo& ArrayOfString()
{
    static const ArranjoInfo a = [] {
        ArranjoInfo x;
        x.name = "ArrayOfstring";
        x.item = XsType::Of(XsKind::String);
        x.itemName = "string";
        return x;
    }();
    return a;
}
// Built in two steps because the type refers to itself, directly through Sub and by way of
// ArrayOfItem through Itens and Filhos. The static first gets only its name, and its members are
// assigned afterwards, when t can already be referred to.
const ContratoInfo& ItemA()
{
    static ContratoInfo t = [] {
        ContratoInfo x;
        x.name = "Item";
        return x;
    }();
    static bool filled = false;
    if (!filled) {
        // Set before the members are built: ArrayOfItem calls ItemA again, and that inner call
        // must return the unfinished t instead of starting to fill it once more. RegisterAll
        // reaches ItemA before ArrayOfItem, so the initialisation of the array's static is not
        // entered a second time while it runs.
        filled = true;
        // The position of a row is its index in the enum of the header, so a member added or moved
        // here needs the same change there; Fixo, the eighth row, is kFixo = 7. Requests also
        // write the members in this order.
        t.members = {
            {"Codigo", XsType::Of(XsKind::Int), IS_OPTN},
            {"Nome", XsType::Of(XsKind::String), IS_OPTN | IS_NLBL},
            {"Valor", XsType::Of(XsKind::Decimal), IS_OPTN},
            {"Quando", XsType::Of(XsKind::DateTime), IS_OPTN},
            {"Cor", XsType::Enum(Cor()), IS_OPTN},
            {"Sub", XsType::Complex(t), IS_OPTN | IS_NLBL},
            {"Tags", XsType::Array(ArrayOfString()), IS_OPTN | IS_NLBL, "string"},
            {"Fixo", XsType::Of(XsKind::Int), 0},
            {"Itens", XsType::Array(ArrayOfItem()), IS_OPTN | IS_NLBL, "Item"},
            {"Rotulos", XsType::Array(ArrayOfString()), IS_OPTN | IS_UNBD | IS_NLBL},
            {"Filhos", XsType::Array(ArrayOfItem()), IS_OPTN | IS_UNBD | IS_NLBL},
            {"Peso", XsType::Of(XsKind::Double), IS_OPTN},
            {"Anexo", XsType::Stream(Stream()), IS_OPTN},
        };
    }
    return t;
}
// Its single member has index 0, which the tests pass to SetString directly.
const ContratoInfo& ItemB()
{
    static const ContratoInfo t = [] {
        ContratoInfo x;
        x.name = "ItemB";
        x.members = {{"Outro", XsType::Of(XsKind::String), IS_OPTN | IS_NLBL}};
        return x;
    }();
    return t;
}
// Needs ItemA for its item type, while ItemA needs this array for two of its members; the filled
// flag in ItemA ends that circle.
const ArranjoInfo& ArrayOfItem()
{
    static const ArranjoInfo a = [] {
        ArranjoInfo x;
        x.name = "ArrayOfItem";
        x.item = XsType::Complex(ItemA());
        x.itemName = "Item";
        return x;
    }();
    return a;
}
const FluxoInfo& Stream()
{
    static const FluxoInfo s = [] {
        FluxoInfo x;
        x.name = "StreamBody";
        return x;
    }();
    return s;
}
// Makes the reply record shared by the three document methods, which differ only in the type of
// Objeto. The item name "Item" is given only when that type is an array; for a single object it
// stays empty.
static ContratoInfo retorno(const char* name, XsType objeto)
{
    ContratoInfo x;
    x.name = name;
    x.members = {{"CodigoMensagem", XsType::Of(XsKind::Int), IS_OPTN},
                 {"Objeto", objeto, IS_OPTN | IS_NLBL, objeto.kind == XsKind::Array ? "Item" : ""},
                 {"Status", XsType::Of(XsKind::Boolean), IS_OPTN}};
    return x;
}
const ContratoInfo& RetornoA()
{
    static const ContratoInfo t = retorno("RetornoOfItem", XsType::Complex(ItemA()));
    return t;
}
const ContratoInfo& RetornoB()
{
    static const ContratoInfo t = retorno("RetornoOfItemB", XsType::Complex(ItemB()));
    return t;
}
const ContratoInfo& RetornoLista()
{
    static const ContratoInfo t = retorno("RetornoOfArrayOfItem", XsType::Array(ArrayOfItem()));
    return t;
}
// IS_UNQL on both members makes them elements without a namespace, as the request of IUnq expects
// for key and value.
const ContratoInfo& FieldTO()
{
    static const ContratoInfo t = [] {
        ContratoInfo x;
        x.name = "fieldTO";
        x.members = {{"key", XsType::Of(XsKind::String), IS_OPTN | IS_UNQL},
                     {"value", XsType::Of(XsKind::String), IS_OPTN | IS_UNQL}};
        return x;
    }();
    return t;
}
// Used only by the fields member of RequestTO, so it stays local and is not registered as a type
// of its own.
static const ArranjoInfo& arrayOfField()
{
    static const ArranjoInfo a = [] {
        ArranjoInfo x;
        x.name = "fields";
        x.item = XsType::Complex(FieldTO());
        x.itemName = "fields";
        return x;
    }();
    return a;
}
// fields combines IS_UNBD with IS_UNQL: its items are repeated under the member's name with no
// enclosing element, and in no namespace.
const ContratoInfo& RequestTO()
{
    static const ContratoInfo t = [] {
        ContratoInfo x;
        x.name = "requestTO";
        x.members = {{"context", XsType::Of(XsKind::String), IS_OPTN | IS_UNQL},
                     {"fields", XsType::Array(arrayOfField()), IS_OPTN | IS_UNBD | IS_NLBL | IS_UNQL, "fields"}};
        return x;
    }();
    return t;
}
// An array and not a record, although its name pairs with RequestTO: execute returns it directly,
// as a list of FieldTO.
const ArranjoInfo& ResponseTO()
{
    static const ArranjoInfo a = [] {
        ArranjoInfo x;
        x.name = "responseTO";
        x.item = XsType::Complex(FieldTO());
        x.itemName = "fields";
        return x;
    }();
    return a;
}
// Flags 0 on both members mean that they are written even when unset, which the rpc test relies on
// for nome.
const ContratoInfo& Registro()
{
    static const ContratoInfo t = [] {
        ContratoInfo x;
        x.name = "Registro";
        x.members = {{"codigo", XsType::Of(XsKind::String), 0}, {"nome", XsType::Of(XsKind::String), 0}};
        return x;
    }();
    return t;
}
static const ArranjoInfo& arrayOfRegistro()
{
    static const ArranjoInfo a = [] {
        ArranjoInfo x;
        x.name = "RegistroArray";
        x.item = XsType::Complex(Registro());
        return x;
    }();
    return a;
}

void RegisterAll()
{
    static bool done = false;
    if (done)
        return;
    // Set before the work starts, so the registrations below are made at most once per process,
    // whichever test comes first.
    done = true;
    auto& inv = InvRegistry();
    auto& types = RemClassRegistry();

    // The parameter order is the contract with enviarArgs, which fills its vector by position. The
    // braces are evaluated from left to right, so ItemA is built here before ArrayOfItem is asked
    // for.
    InterfaceInfo doc{"IDoc",
                      "{00000000-0000-0000-0000-000000000001}",
                      {
                          {"Enviar",
                           {{"item", XsType::Complex(ItemA())},
                            {"outro", XsType::Complex(ItemB())},
                            {"lista", XsType::Array(ArrayOfItem())},
                            {"texto", XsType::Of(XsKind::String)},
                            {"numero", XsType::Of(XsKind::Int)},
                            {"anexo", XsType::Stream(Stream())}},
                           XsType::Complex(RetornoA())},
                          {"BuscarB", {}, XsType::Complex(RetornoB())},
                          {"Listar", {}, XsType::Complex(RetornoLista())},
                      }};
    inv.RegisterInterface(doc, "urn:svc/", "utf-8");
    inv.RegisterInterface(doc, "urn:outro/", "utf-8");  // a repeat is ignored
    inv.RegisterDefaultSOAPAction("IDoc", "urn:svc/IDoc/%operationName%");
    inv.RegisterInvokeOptions("IDoc", ioDocument);
    // The option text names the return element after the method, so Enviar gets EnviarResult. The
    // entry for its result further down uses that same name.
    for (const char* m : {"Enviar", "BuscarB", "Listar"})
        inv.RegisterMethodInfo("IDoc", m, "", QStringLiteral("[ReturnName=\"%1Result\"]").arg(m), IS_OPTN | IS_NLBL);
    // The namespace given for a parameter shows on the children of its element: item itself stays
    // in urn:svc/, while Fixo inside it is in urn:tipos/A.
    inv.RegisterParamInfo("IDoc", "Enviar", "item", "", "[Namespace=\"urn:tipos/A\"]", IS_NLBL);
    inv.RegisterParamInfo("IDoc", "Enviar", "outro", "", "[Namespace=\"urn:tipos/B\"]", IS_NLBL);
    inv.RegisterParamInfo("IDoc", "Enviar", "lista", "", "[Namespace=\"urn:tipos/A\", ArrayItemName=\"Item\"]", IS_NLBL);
    inv.RegisterParamInfo("IDoc", "Enviar", "texto", "", "", IS_NLBL);
    inv.RegisterParamInfo("IDoc", "Enviar", "anexo", "", "[Namespace=\"urn:msg\"]", 0);
    inv.RegisterParamInfo("IDoc", "Enviar", "EnviarResult", "", "[Namespace=\"urn:ret\"]", IS_NLBL);

    InterfaceInfo unq{"IUnq",
                      "{00000000-0000-0000-0000-000000000002}",
                      {{"execute", {{"arg0", XsType::Complex(RequestTO())}}, XsType::Array(ResponseTO())}}};
    inv.RegisterInterface(unq, "urn:pam", "utf-8");
    // Registers an empty action on purpose; the test expects an empty soapAction for execute, not
    // one built from a template.
    inv.RegisterDefaultSOAPAction("IUnq", "");
    inv.RegisterInvokeOptions("IUnq", ioDocument);
    inv.RegisterMethodInfo("IUnq", "execute", "", "[ReturnName=\"return\"]", IS_OPTN | IS_UNQL);
    inv.RegisterParamInfo("IUnq", "execute", "arg0", "", "", IS_UNQL);
    inv.RegisterParamInfo("IUnq", "execute", "return", "", "[ArrayItemName=\"fields\"]", IS_UNQL);

    // Registers the same two methods twice, changing only the name, the namespace, the encoding
    // and the action. No invoke option is set for them, and the test expects document to be false
    // for IRpc.
    for (const char* name : {"IRpc", "ILatin"}) {
        const bool latin = QByteArray(name) == "ILatin";
        InterfaceInfo rpc{
            name,
            "{00000000-0000-0000-0000-000000000003}",
            {{"Consulta",
              {{"pHash", XsType::Of(XsKind::String)},
               {"limite", XsType::Of(XsKind::Int)},
               {"dono", XsType::Of(XsKind::Variant), ParamDir::InOut},
               {"erros", XsType::Of(XsKind::Int), ParamDir::Out}},
              XsType::Array(arrayOfRegistro())},
             {"Executar", {{"nome", XsType::Of(XsKind::String)}, {"registro", XsType::Complex(Registro())}}, std::nullopt}}};
        inv.RegisterInterface(rpc, latin ? "urn:latin" : "urn:rpc", latin ? "ISO-8859-1" : "utf-8");
        inv.RegisterDefaultSOAPAction(name, latin ? "urn:latin#%operationName%" : "urn:rpc#%operationName%");
    }

    types.RegisterXSInfo(Cor(), "urn:tipos/A", "Cor");
    types.RegisterXSClass(ItemA(), "urn:tipos/A", "Item");
    // The class name is ItemB but the XML name is Item, so it shares that name with ItemA and is
    // found by way of urn:tipos/B.
    types.RegisterXSClass(ItemB(), "urn:tipos/B", "ItemB", "Item");
    types.RegisterXSInfo(ArrayOfItem(), "urn:tipos/A", "ArrayOfItem");
    types.RegisterXSInfo(ArrayOfString(), "urn:arrays", "ArrayOfstring");
    types.RegisterXSInfo(Stream(), "urn:msg", "StreamBody");
    types.RegisterXSClass(RetornoA(), "urn:ret", "RetornoOfItem");
    types.RegisterXSClass(RetornoB(), "urn:ret", "RetornoOfItemB");
    types.RegisterXSClass(RetornoLista(), "urn:ret", "RetornoOfArrayOfItem");
    types.RegisterXSClass(RequestTO(), "urn:pam", "requestTO");
    types.RegisterXSClass(FieldTO(), "urn:pam", "fieldTO");
    types.RegisterExternalPropName(RequestTO(), "fields", "[ArrayItemName=\"fields\"]");
    types.RegisterXSInfo(ResponseTO(), "urn:pam", "responseTO");
    types.RegisterXSClass(Registro(), "urn:tipos/R", "Registro");
    types.RegisterXSInfo(arrayOfRegistro(), "urn:tipos/R", "RegistroArray");
}

}  // namespace soaptest
