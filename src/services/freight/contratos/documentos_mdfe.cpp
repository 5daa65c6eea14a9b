// Contracts of the cargo-manifest service (IMDFe). Namespaces: Dominio.ObjetosDeValor.MDFe,
// Dominio.ObjetosDeValor.WebService.MDFe, Dominio.ObjetosDeValor.Embarcador.Enumeradores, VUR.WebService.

#include "services/freight/contratos/documentos.h"

namespace tavro::services::freight::contratos {

namespace {

// Describes the records, the enumeration and the result wrappers of the manifest service as
// constant tables. GrupoMDFe gives out the records with the enumeration, and EmbrulhosMDFe the
// wrappers, which refer to those records by name. Types shared with other services, such as
// StatusMDFe and the ValePedagio of nsMDFe, are used here but registered in the sibling tables.
constexpr Membro kCIOT[] = {Texto(u"CNPJCPFResponsavel"), Texto(u"Numero")};
// The member name starts with a small letter, unlike the contract's own name, and XML names are
// case-sensitive.
constexpr Membro kProtocoloMDFeManual[] = {Valor(u"protocoloMDFeManual", u"int")};
// ChavesDeCTe and ProtocolosDeCTe are lists of simple values, so their items are named after the
// types string and int. DataAutorizacao is a dateTime that cannot be nil; DataEmissao is text.
constexpr Membro kMDFe[] = {
    Texto(u"Chave"),
    Lista(u"ChavesDeCTe", u"string"),
    Valor(u"DataAutorizacao", u"dateTime"),
    Texto(u"DataEmissao"),
    Valor(u"Numero", u"int"),
    Texto(u"PDF"),
    Valor(u"Protocolo", u"int"),
    Texto(u"ProtocoloAutorizacao"),
    Lista(u"ProtocolosDeCTe", u"int"),
    Valor(u"Serie", u"int"),
    Valor(u"StatusMDFe", u"StatusMDFe"),
    Registro(u"TransportadoraEmitente", u"Empresa", nsEmbPessoas),
    Texto(u"UFDestino"),
    Texto(u"UFOrigem"),
    Texto(u"XML"),
    Texto(u"XMLAutorizacao"),
};
// ValePedagio names nsMDFe because the load service has a different record of that name.
constexpr Membro kMDFeManual[] = {
    Lista(u"ListaCIOT", u"CIOT"),
    Lista(u"ListaValePedagio", u"ValePedagio", nsMDFe),
    Lista(u"Motoristas", u"Motorista", nsEmbCarga),
    Lista(u"ProtocolosDasCargas", u"int"),
    Registro(u"Veiculo", u"Veiculo", nsEmbFrota),
};
// TransportadoraEmitente is the Empresa of nsObjetosDeValor here but that of nsEmbPessoas in
// kMDFe, so the row cannot be copied between them.
constexpr Membro kMDFeAquaviario[] = {
    Registro(u"Destino", u"Localidade", nsObjetosDeValor),
    Registro(u"MDFe", u"MDFe"),
    Registro(u"Origem", u"Localidade", nsObjetosDeValor),
    Registro(u"PortoDesembarque", u"Porto"),
    Registro(u"PortoEmbarque", u"Porto"),
    Lista(u"TerminaisDestino", u"TerminalPorto"),
    Lista(u"TerminaisOrigem", u"TerminalPorto"),
    Valor(u"TipoModalMDFe", u"TipoModalMDFe"),
    Registro(u"TransportadoraEmitente", u"Empresa", nsObjetosDeValor),
    Valor(u"UsarDadosCTe", u"boolean"),
    Valor(u"UsarSeguroCTe", u"boolean"),
    Registro(u"Viagem", u"Viagem", nsEmbCarga),
};

// CIOT alone lies in nsMDFe; the web service records lie in nsWSMDFe.
constexpr Contrato kContratos[] = {
    {u"CIOT", nsMDFe, kCIOT},
    {u"ProtocoloMDFeManual", nsWSMDFe, kProtocoloMDFeManual},
    {u"MDFe", nsWSMDFe, kMDFe},
    {u"MDFeManual", nsWSMDFe, kMDFeManual},
    {u"MDFeAquaviario", nsWSMDFe, kMDFeAquaviario},
};

// Covers fewer modes than TipoModal and is a type of its own.
constexpr const char16_t* vTipoModalMDFe[] = {u"Todos", u"Rodoviario", u"Aquaviario"};
constexpr Enumeracao kEnumeracoes[] = {{u"TipoModalMDFe", nsEmbEnumeradores, vTipoModalMDFe}};

// The last row wraps an enumeration, a value type, so it ends in SemNil; the two nullptr fields
// only fill the places before it.
constexpr Embrulho kEmbrulhos[] = {
    {u"PaginacaoOfMDFeUBGeyIFJ", Embrulho::Pagina, u"MDFe"},
    {u"RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU", Embrulho::Retorno, u"PaginacaoOfMDFeUBGeyIFJ"},
    {u"RetornoOfMDFeUBGeyIFJ", Embrulho::Retorno, u"MDFe"},
    {u"RetornoOfProtocoloMDFeManualUBGeyIFJ", Embrulho::Retorno, u"ProtocoloMDFeManual"},
    {u"RetornoOfStatusMDFeCgwIm_SdB", Embrulho::Retorno, u"StatusMDFe", nullptr, nullptr, SemNil},
};

}  // namespace

// The object is shared and lives as long as the program.
const Grupo& GrupoMDFe()
{
    static constexpr Grupo g{u"Manifestos de carga", kContratos, kEnumeracoes};
    return g;
}

// A view of the static table; callers own nothing.
std::span<const Embrulho> EmbrulhosMDFe()
{
    return kEmbrulhos;
}

}  // namespace tavro::services::freight::contratos
