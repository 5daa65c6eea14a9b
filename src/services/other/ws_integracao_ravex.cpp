/*
 * Binds the delivery-tracking service by tables: member rows form records, records and lists form
 * a catalogue, and parameter rows form the operations of one SOAP interface and two plain HTTP
 * ones. InitializeWSIntegracaoRavex reads the service URL from the settings, registers the three
 * interfaces under it and then the types in a fixed order. After that a caller makes a proxy with
 * one of the Get functions, builds records with NovoRavex and passes them to TServico::Chama. The
 * tables refer to one another by name, so a renamed class has to change wherever its text appears.
 */
#include "services/other/ws_integracao_ravex.h"

#include "platform/soap/soap_errors.h"

namespace tavro::services {

using namespace soap;

namespace {

// A key for catalogue lookups, not a namespace that is sent. The real one depends on the
// configured host and is known only when InitializeWSIntegracaoRavex runs, which passes the
// service URL to the registry instead.
constexpr char16_t kN[] = u"ravex";  // every type lies in the service URL
constexpr char16_t kPath[] = u"/sivirafull/Service.asmx";
constexpr char16_t kSoap[] = u"SiviraFullWebServiceSoap";
constexpr char16_t kGet[] = u"SiviraFullWebServiceHttpGet";
constexpr char16_t kPost[] = u"SiviraFullWebServiceHttpPost";
// Quoted by TServico when the interface has no namespace. The namespace is the service URL, so an
// unset host is what leads to that error.
constexpr char kConfiguracao[] = "TAVRO_TRACKING_HOST ou [tracking] host";

// Member rows: texts, records and lists sent once assigned; the value kinds always, "n" nillable.
constexpr Membro S(const char16_t* n)
{
    // The short row leaves the remaining fields at their defaults, so an unassigned text is
    // omitted from the message instead of being sent empty.
    return {n, u"string"};
}
constexpr Membro R(const char16_t* n, const char16_t* tipo)
{
    // Builds the same row as L; the two names just show the reader of a table whether the type
    // text refers to a record or to a list. Either way the text must match a name that the
    // catalogue can resolve.
    return {n, tipo};
}
constexpr Membro L(const char16_t* n, const char16_t* lista)
{
    return {n, lista};
}
constexpr Membro V(const char16_t* n, const char16_t* tipo)
{
    // Sempre makes the member appear in the message even if the caller assigned nothing. The
    // shorthands I, B, T and D go through here, so a change in this row reaches those plain
    // numbers, booleans and dates.
    return {n, tipo, nullptr, Sempre};
}
constexpr Membro Vn(const char16_t* n, const char16_t* tipo)
{
    // Adds Nil to the row of V, so that a missing number or date can be told apart from a zero: an
    // unset Dn(u"Peso") can go out as nil, whereas D(u"PesoTotal") has no such form.
    return {n, tipo, nullptr, Sempre, Nil};
}
constexpr Membro I(const char16_t* n)
{
    return V(n, u"int");
}
constexpr Membro In(const char16_t* n)
{
    return Vn(n, u"int");
}
constexpr Membro B(const char16_t* n)
{
    return V(n, u"boolean");
}
constexpr Membro T(const char16_t* n)
{
    return V(n, u"dateTime");
}
constexpr Membro Tn(const char16_t* n)
{
    return Vn(n, u"dateTime");
}
constexpr Membro D(const char16_t* n)
{
    return V(n, u"decimal");
}
constexpr Membro Dn(const char16_t* n)
{
    return Vn(n, u"decimal");
}

// Wraps the reply in one more level: the result record holds sgrRetornaReservasCliente, which in
// turn holds the list Table of Table1 records. Code that reads reservations has to go down both
// steps.
constexpr Membro kReservasResult[] = {R(u"sgrRetornaReservasCliente", u"sgrRetornaReservasCliente")};
constexpr Membro kReservas[] = {L(u"Table", u"ArrayOfTable1")};
constexpr Membro kTable1[] = {
    S(u"CDMONIT"),
    S(u"CDPROGRAMACAO"),
    S(u"NRPLACA"),
    S(u"CARRETA1"),
    S(u"NRCPFMOT"),
    S(u"DSMOT"),
    S(u"FLSITUACAO"),
    S(u"DSFLSITUACAO"),
    S(u"CDCIDORIG"),
    S(u"DSNOMECIDORIG"),
    S(u"CDCIDDEST"),
    S(u"DSNOMECIDDEST"),
    S(u"NRCONTROLEPROGRAMACAO1"),
    S(u"NRCONTROLEPROGRAMACAO2"),
    S(u"NRCONTROLEPROGRAMACAO3"),
    S(u"NRCONTROLEPROGRAMACAO4"),
    S(u"NRCONTROLEPROGRAMACAO6"),
    T(u"DTINCL"),
    S(u"CARACTERISTICAVEICULO"),
    S(u"DSNOMEDESTINATARIO"),
    T(u"DTPREVORIG"),
    T(u"DTPREVCHEGADA"),
    T(u"DTULTPOS"),
    S(u"PROGRAMADORINCLUSAO"),
};
// Serves both ReturnDataset and ReturnDataset2. The type name schema is not among the contracts or
// lists of this unit, so the catalogue has to know it by itself.
constexpr Membro kReturnDataset[] = {{u"schema", u"schema"}};
// Differs from kEditarResult in the dataset class alone. The two operations therefore need
// separate result records, although a reader finds the same three member names in both.
constexpr Membro kAdicionarResult[] = {I(u"ReturnID"), S(u"ReturnDescription"), R(u"ReturnDataset", u"ReturnDataset")};
constexpr Membro kEditarResult[] = {I(u"ReturnID"), S(u"ReturnDescription"), R(u"ReturnDataset", u"ReturnDataset2")};
constexpr Membro kCancelaResult[] = {I(u"Codigo"), S(u"Mensagem")};
// Shared by Retorno and Retorno2, the general answer of the import and cancel operations for
// trips. The members are an integer Id and two texts, so a caller can read the outcome in the same
// way on the SOAP and the HTTP interfaces.
constexpr Membro kRetorno[] = {I(u"Id"), S(u"Mensagem"), S(u"Identificador")};
constexpr Membro kStatusVeiculo[] = {S(u"Placa"), S(u"Status"), I(u"CodigoStatus")};
// vlPeso is the one nillable value here; the three dates are written even when unassigned. The
// recipients hang below as a list of DestinatarioProgramacao.
constexpr Membro kProgramacao[] = {
    S(u"nrProgramacao"),
    S(u"cdProduto"),
    Dn(u"vlPeso"),
    S(u"cdTipoCarga"),
    S(u"nrCGCCPFLocalCarregamento"),
    T(u"dtPrevIniCarreg"),
    T(u"dtPrevFimCarreg"),
    T(u"dtConfirmacao"),
    L(u"destinatarios", u"ArrayOfDestinatarioProgramacao"),
};
constexpr Membro kDestinatario[] = {
    S(u"nrCGCCPFLocalDescarga"), S(u"dsCliDestino"),           S(u"cdCidDestino"),           T(u"dtPrevChegada"),
    S(u"cdProdutoDestinatario"), Dn(u"vlProdutoDestinatario"), S(u"nrControleProgramacao1"), S(u"Observacao"),
    S(u"flTrocaNota"),
};
// Root of a four-level tree: Viagem holds Entregas, an Entrega holds NotasFiscais, and a
// NotaFiscal holds Itens. One argument of ImportarViagem therefore carries the whole trip. The
// lists are sent once assigned, while plain values such as QtdCaixas go out regardless.
constexpr Membro kViagem[] = {
    S(u"Identificador"),
    T(u"EstimativaInicio"),
    T(u"EstimativaFim"),
    In(u"IdCliente"),
    In(u"IdEmbarcador"),
    In(u"IdUnidade"),
    S(u"CNPJUnidade"),
    In(u"IdCooperativa"),
    In(u"IdTransportadora"),
    S(u"CodigoOrigem"),
    S(u"Origem"),
    S(u"CodigoDestino"),
    S(u"Destino"),
    In(u"TemperaturaMinima"),
    In(u"TemperaturaMaxima"),
    S(u"Produto"),
    S(u"Observacoes"),
    S(u"Motorista"),
    S(u"Placa"),
    S(u"FoneMotorista"),
    S(u"Tipo"),
    Dn(u"Peso"),
    Dn(u"Valor"),
    Dn(u"Cubagem"),
    I(u"ViagemPrioritaria"),
    L(u"Entregas", u"ArrayOfEntrega"),
    S(u"NumeroOrdemCarregamento"),
    I(u"QtdCaixas"),
    B(u"PossuiOrdemEspecial"),
    Tn(u"InicioCarregamento"),
    Tn(u"FimCarregamento"),
    Tn(u"InicioPreFrio"),
};
// Sequencia is a short, so it ends at 32767, and it stands first as in NotaFiscal and Item. The
// order of rows is the order of members in the record, so new rows should not be slipped in
// between.
constexpr Membro kEntrega[] = {
    V(u"Sequencia", u"short"),
    S(u"Codigo"),
    S(u"Referencia"),
    Dn(u"Latitude"),
    Dn(u"Longitude"),
    T(u"EstimativaInicio"),
    T(u"EstimativaFim"),
    Dn(u"Peso"),
    Dn(u"Cubagem"),
    Dn(u"Valor"),
    S(u"Endereco"),
    S(u"Bairro"),
    S(u"Cidade"),
    S(u"TipoCliente"),
    L(u"NotasFiscais", u"ArrayOfNotaFiscal"),
    I(u"QtdCaixas"),
    In(u"TempoEntrega"),
    S(u"IniRecebManha"),
    S(u"FimRecebManha"),
    S(u"IniRecebTarde"),
    S(u"FimRecebTarde"),
};
constexpr Membro kNotaFiscal[] = {
    V(u"Sequencia", u"short"), S(u"Numero"),           In(u"Serie"),           S(u"TipoOperacao"),
    S(u"Referencia"),          T(u"EstimativaInicio"), T(u"EstimativaFim"),    Dn(u"Peso"),
    Dn(u"PesoLiquido"),        Dn(u"Cubagem"),         Dn(u"Valor"),           S(u"Observacoes"),
    S(u"CodigoVendedor"),      S(u"CodigoPromotor"),   S(u"CodigoSupervisor"), S(u"CodigoGerente"),
    S(u"IdVendedor"),          S(u"NomeVendedor"),     S(u"FoneVendedor"),     S(u"EmailVendedor"),
    S(u"NomeSupervisor"),      S(u"FoneSupervisor"),   S(u"EmailSupervisor"),  S(u"IdPromotor"),
    S(u"NomePromotor"),        S(u"FonePromotor"),     S(u"EmailPromotor"),    S(u"IdGerente"),
    S(u"NomeGerente"),         S(u"FoneGerente"),      S(u"EmailGerente"),     L(u"Itens", u"ArrayOfItem"),
    In(u"DivisaoEmpresarial"), S(u"NumeroOrdem"),      I(u"QtdCaixas"),        B(u"OrdemEspecial"),
    In(u"NumeroPedido"),
};
// Sequencia is an unsignedByte here, not the short of the two levels above: the type holds 0 to
// 255, so a line numbered 256 does not fit. Quantities and prices are plain decimals without nil,
// unlike the weights of NotaFiscal.
constexpr Membro kItem[] = {
    V(u"Sequencia", u"unsignedByte"),
    S(u"Codigo"),
    S(u"Descricao"),
    S(u"Unidade"),
    D(u"Quantidade"),
    D(u"ValorUnitario"),
    D(u"PesoUnitario"),
    D(u"PesoTotalBruto"),
    D(u"PesoTotalLiquido"),
    D(u"PesoLiquidoUnitario"),
    D(u"CubagemUnitaria"),
    S(u"Lote"),
    Tn(u"ValidoAte"),
    Tn(u"FabricadoEm"),
    I(u"DiasValidade"),
};
// Not a variant of kViagem: its Entregas member has the same name but a list of EntregaPlanejada,
// so a record built for one kind of trip cannot be put into the other.
constexpr Membro kViagemPlanejada[] = {
    I(u"Id"),
    S(u"Identificador"),
    T(u"DataCriacao"),
    T(u"DataEstimada"),
    S(u"CodigoRota"),
    I(u"IdVeiculo"),
    D(u"PesoTotal"),
    D(u"PesoLiquidoTotal"),
    D(u"CubagemTotal"),
    D(u"ValorTotal"),
    I(u"QtdCaixas"),
    I(u"QtdEntregas"),
    Tn(u"DataConfirmacao"),
    S(u"Observacoes"),
    In(u"IdEmbarcador"),
    In(u"IdUnidade"),
    In(u"IdCooperativa"),
    In(u"IdTransportadora"),
    I(u"Status"),
    S(u"Placa"),
    S(u"CNPJUnidade"),
    S(u"OrdemEmbarque"),
    S(u"Doca"),
    L(u"Entregas", u"ArrayOfEntregaPlanejada"),
};
constexpr Membro kEntregaPlanejada[] = {
    I(u"Id"),
    T(u"DataCriacao"),
    S(u"CodigoCliente"),
    I(u"IdReferencia"),
    D(u"PesoTotal"),
    D(u"PesoLiquidoTotal"),
    D(u"CubagemTotal"),
    D(u"ValorTotal"),
    I(u"QtdCaixas"),
    I(u"Sequencia"),
    S(u"Observacoes"),
    I(u"Status"),
    T(u"EstimativaInicio"),
    T(u"EstimativaFim"),
};
constexpr Membro kRoteiro[] = {S(u"Identificador"), S(u"Placa"), L(u"Coordenadas", u"ArrayOfCoordenadaRoteiro"),
                               S(u"Observacoes")};
// Member names are looked up and written exactly as they stand here, so Orderm must keep this
// spelling in the table and in the code that sets it. The same holds for CubagemDevolida further
// down.
constexpr Membro kCoordenada[] = {D(u"Latitude"), D(u"Longitude"), I(u"Orderm")};
// Its ItensDevolvidos holds ItemAnomalia records, while the member of the same name in
// RetornoDevolucao holds ItemDevolucao. Code that walks both replies has to treat the entries as
// different types.
constexpr Membro kAnomalia[] = {
    I(u"TipoRetorno"),
    S(u"SenhaControle"),
    S(u"CodigoMotivo"),
    S(u"Motivo"),
    I(u"IdSetor"),
    S(u"Setor"),
    I(u"IdArea"),
    S(u"Area"),
    S(u"Observacao"),
    I(u"IdUsuario"),
    I(u"IdOperador"),
    S(u"LoginUsuario"),
    S(u"Operador"),
    S(u"NumeroViagem"),
    S(u"CNPJUnidade"),
    S(u"NumeroNF"),
    S(u"SerieNF"),
    S(u"Placa"),
    I(u"IdViagem"),
    B(u"DevolucaoContabil"),
    L(u"ItensDevolvidos", u"ArrayOfItemAnomalia"),
};
constexpr Membro kItemAnomalia[] = {
    S(u"Codigo"),
    Dn(u"QtdeDevolvida"),
    Dn(u"PesoBrutoDevolvido"),
    Dn(u"PesoLiquidoDevolvido"),
    S(u"NFDevolucao"),
    S(u"SerieNFDevolucao"),
    S(u"CodigoMotivo"),
    S(u"Motivo"),
    I(u"IdSetor"),
    S(u"Setor"),
    I(u"IdArea"),
    S(u"Area"),
};
constexpr Membro kRetornoDevolucao[] = {
    I(u"TipoRetorno"), S(u"SenhaControle"), S(u"CodigoMotivo"), S(u"Motivo"),   S(u"NumeroViagem"),
    S(u"CNPJUnidade"), S(u"NumeroNF"),      S(u"Placa"),        I(u"IdViagem"), L(u"ItensDevolvidos", u"ArrayOfItemDevolucao"),
};
// Compared with ItemAnomalia, an entry adds returned value and volume but has no reason, sector or
// area; here the reason is given once, in the enclosing RetornoDevolucao.
constexpr Membro kItemDevolucao[] = {
    S(u"Codigo"),           Dn(u"QtdeDevolvida"), Dn(u"ValorDevolvido"),  Dn(u"PesoBrutoDevolvido"), Dn(u"PesoLiquidoDevolvido"),
    Dn(u"CubagemDevolida"), S(u"NFDevolucao"),    S(u"SerieNFDevolucao"),
};
// Serie is a plain int here, a nillable int in NotaFiscal and a text named SerieNF in Anomalia.
// Comparing an invoice across these records needs a conversion first.
constexpr Membro kNotaEntregue[] = {
    S(u"Identificador"), I(u"IdViagem"),         S(u"Placa"),         S(u"NotaFiscal"), I(u"Serie"),
    T(u"InicioEntrega"), T(u"ConclusaoEntrega"), B(u"EntregaManual"), I(u"IdOperador"), S(u"Operador"),
};
constexpr Membro kIndicadores[] = {
    I(u"TripId"),      D(u"EfetividadeNF"), D(u"Devolucao"), D(u"Reentrega"), D(u"ViagensAprovadasFrio"),
    D(u"Homologacao"), D(u"Largada"),       S(u"Motivo"),
};
// One record for four roles: seller, manager, supervisor and promoter are imported with it, and
// the operation and its parameter name tell which role is meant.
constexpr Membro kPessoa[] = {S(u"Cargo"), S(u"Celular"), S(u"Codigo"), S(u"Email"), S(u"Fone"), S(u"Nome")};
// The five dates are nillable, so an unknown one can be sent as nil. Ativo is a plain boolean that
// goes out even if unassigned, so it has to be set on purpose.
constexpr Membro kMotorista[] = {
    S(u"Apelido"),
    S(u"Nome"),
    S(u"Endereco"),
    S(u"Complemento"),
    S(u"Cep"),
    S(u"Cidade"),
    S(u"Estado"),
    S(u"RG"),
    S(u"CPF"),
    S(u"CNH"),
    S(u"Categoria"),
    S(u"TelefoneCasa"),
    S(u"Celular"),
    S(u"Email"),
    Tn(u"DataAdmissao"),
    Tn(u"DataDemissao"),
    B(u"Ativo"),
    Tn(u"LicencaMotoristaVencimento"),
    Tn(u"DataLicenca"),
    S(u"NomePai"),
    S(u"NomeMae"),
    I(u"TempoServico"),
    Tn(u"DataValidadeCNH"),
    S(u"TelefoneTrabalho"),
};
constexpr Membro kCliente[] = {
    D(u"Latitude"), D(u"Longitude"), S(u"Nome"),     S(u"Cidade"), S(u"Codigo"),
    S(u"Endereco"), S(u"Email"),     S(u"Telefone"), S(u"Cep"),    S(u"Bairro"),
};
constexpr Membro kTransportadora[] = {
    S(u"Nome"),   S(u"NomeFantasia"), S(u"CNPJ"),        S(u"Endereco"), S(u"Complemento"), S(u"CEP"),         S(u"Cidade"),
    S(u"Estado"), S(u"Fone"),         S(u"Fax"),         S(u"Celular"),  S(u"Fone2"),       S(u"Email"),       S(u"Skype"),
    S(u"Email2"), S(u"EmailsPanico"), S(u"Observacoes"), S(u"Website"),  B(u"Unidade"),     B(u"Cooperativa"),
};
constexpr Membro kProduto[] = {S(u"Codigo"), S(u"Descricao"), Dn(u"Peso"), Dn(u"Cubagem"),
                               Dn(u"Valor"), S(u"Unidade"),   I(u"Status")};

// By class name; a derived class shares its base's table.
constexpr Contrato kContratos[] = {
    {u"sgrRetornaReservasClienteResult2", kN, kReservasResult},
    {u"sgrRetornaReservasClienteResult", kN, kReservasResult},
    {u"sgrRetornaReservasCliente", kN, kReservas},
    {u"Table1", kN, kTable1},
    {u"ReturnDataset", kN, kReturnDataset},
    {u"ReturnDataset2", kN, kReturnDataset},
    {u"sgrAdicionarProgramacaoResult", kN, kAdicionarResult},
    {u"sgrEditarProgramacaoResult", kN, kEditarResult},
    {u"sgrCancelaProgramacaoResult2", kN, kCancelaResult},
    {u"sgrCancelaProgramacaoResult", kN, kCancelaResult},
    {u"Retorno2", kN, kRetorno},
    {u"Retorno", kN, kRetorno},
    {u"StatusVeiculo2", kN, kStatusVeiculo},
    {u"StatusVeiculo", kN, kStatusVeiculo},
    {u"programacao", kN, kProgramacao},
    {u"DestinatarioProgramacao", kN, kDestinatario},
    {u"Viagem", kN, kViagem},
    {u"Entrega", kN, kEntrega},
    {u"NotaFiscal", kN, kNotaFiscal},
    {u"Item", kN, kItem},
    {u"ViagemPlanejada", kN, kViagemPlanejada},
    {u"EntregaPlanejada", kN, kEntregaPlanejada},
    {u"RoteiroViagem", kN, kRoteiro},
    {u"CoordenadaRoteiro", kN, kCoordenada},
    {u"Anomalia", kN, kAnomalia},
    {u"ItemAnomalia", kN, kItemAnomalia},
    {u"RetornoDevolucao", kN, kRetornoDevolucao},
    {u"ItemDevolucao", kN, kItemDevolucao},
    {u"NotaEntregue", kN, kNotaEntregue},
    {u"Indicadores", kN, kIndicadores},
    {u"Pessoa", kN, kPessoa},
    {u"Motorista", kN, kMotorista},
    {u"Cliente", kN, kCliente},
    {u"Transportadora", kN, kTransportadora},
    {u"Produto", kN, kProduto},
};
// Lists: class name, element type, and the element name of each entry (the element type's name).
constexpr Arranjo kListas[] = {
    {u"ArrayOfEntrega", kN, u"Entrega", nullptr, u"Entrega"},
    {u"ArrayOfTable1", kN, u"Table1", nullptr, u"Table1"},
    {u"ArrayOfDestinatarioProgramacao", kN, u"DestinatarioProgramacao", nullptr, u"DestinatarioProgramacao"},
    {u"ArrayOfAnomalia2", kN, u"Anomalia", nullptr, u"Anomalia"},
    {u"ArrayOfAnomalia", kN, u"Anomalia", nullptr, u"Anomalia"},
    {u"ArrayOfItemAnomalia", kN, u"ItemAnomalia", nullptr, u"ItemAnomalia"},
    {u"ArrayOfCoordenadaRoteiro", kN, u"CoordenadaRoteiro", nullptr, u"CoordenadaRoteiro"},
    {u"ArrayOfEntregaPlanejada", kN, u"EntregaPlanejada", nullptr, u"EntregaPlanejada"},
    {u"ArrayOfNotaEntregue2", kN, u"NotaEntregue", nullptr, u"NotaEntregue"},
    {u"ArrayOfNotaEntregue", kN, u"NotaEntregue", nullptr, u"NotaEntregue"},
    {u"ArrayOfIndicadores", kN, u"Indicadores", nullptr, u"Indicadores"},
    {u"ArrayOfNotaFiscal", kN, u"NotaFiscal", nullptr, u"NotaFiscal"},
    {u"ArrayOfItem", kN, u"Item", nullptr, u"Item"},
    {u"ArrayOfItemDevolucao", kN, u"ItemDevolucao", nullptr, u"ItemDevolucao"},
    {u"ArrayOfRetornoDevolucao2", kN, u"RetornoDevolucao", nullptr, u"RetornoDevolucao"},
    {u"ArrayOfRetornoDevolucao", kN, u"RetornoDevolucao", nullptr, u"RetornoDevolucao"},
};
constexpr Grupo kGrupo{u"WSIntegracaoRavex", kContratos, {}, kListas};

// Classes registered under another XML name.
struct NomeXml {
    // The name under which the catalogue and the operation tables know the class; it has to be
    // unique there.
    const char16_t* classe;
    const char16_t* xml;
};
// Two classes may share one XML name, but the catalogue needs distinct keys. So Retorno2, used by
// the SOAP operations, and Retorno, used by the HTTP ones, both end up as Retorno in the service's
// namespace. A class that is absent from this table keeps its own name.
constexpr NomeXml kNomesXml[] = {
    {u"sgrRetornaReservasClienteResult2", u"sgrRetornaReservasClienteResult"},
    {u"Retorno2", u"Retorno"},
    {u"sgrCancelaProgramacaoResult2", u"sgrCancelaProgramacaoResult"},
    {u"StatusVeiculo2", u"StatusVeiculo"},
    {u"ReturnDataset2", u"ReturnDataset"},
    {u"ArrayOfAnomalia2", u"ArrayOfAnomalia"},
    {u"ArrayOfNotaEntregue2", u"ArrayOfNotaEntregue"},
    {u"ArrayOfRetornoDevolucao2", u"ArrayOfRetornoDevolucao"},
};

// The registration list: each class, with the list member whose item name is registered after it.
struct Registro {
    const char16_t* classe;
    // Null for a class that needs no item name. Otherwise it must name a list member of that
    // class, because the registration loop reads the member's array type without a check.
    const char16_t* itemDe = nullptr;
};
// Names all 35 records and 16 lists of the tables above once, in the order in which they are
// registered. A new contract or list needs a row here too, or it stays out of the type registry. A
// row whose class the catalogue lacks makes the registration throw.
constexpr Registro kOrdem[] = {
    {u"sgrRetornaReservasClienteResult2"},
    {u"ReturnDataset"},
    {u"ReturnDataset2"},
    {u"ArrayOfEntrega"},
    {u"ArrayOfTable1"},
    {u"sgrRetornaReservasCliente", u"Table"},
    {u"sgrRetornaReservasClienteResult"},
    {u"ArrayOfDestinatarioProgramacao"},
    {u"sgrAdicionarProgramacaoResult"},
    {u"Retorno2"},
    {u"Retorno"},
    {u"Table1"},
    {u"sgrCancelaProgramacaoResult2"},
    {u"sgrCancelaProgramacaoResult"},
    {u"sgrEditarProgramacaoResult"},
    {u"programacao", u"destinatarios"},
    {u"DestinatarioProgramacao"},
    {u"Viagem"},
    {u"ArrayOfAnomalia2"},
    {u"ArrayOfAnomalia"},
    {u"ArrayOfItemAnomalia"},
    {u"Anomalia", u"ItensDevolvidos"},
    {u"CoordenadaRoteiro"},
    {u"Indicadores"},
    {u"ArrayOfCoordenadaRoteiro"},
    {u"RoteiroViagem", u"Coordenadas"},
    {u"ArrayOfEntregaPlanejada"},
    {u"ViagemPlanejada", u"Entregas"},
    {u"EntregaPlanejada"},
    {u"StatusVeiculo2"},
    {u"StatusVeiculo"},
    {u"ItemAnomalia"},
    {u"ArrayOfNotaEntregue2"},
    {u"ArrayOfNotaEntregue"},
    {u"NotaEntregue"},
    {u"ArrayOfIndicadores"},
    {u"Pessoa"},
    {u"Motorista"},
    {u"Item"},
    {u"ArrayOfNotaFiscal"},
    {u"Entrega"},
    {u"ArrayOfItem"},
    {u"NotaFiscal"},
    {u"ArrayOfItemDevolucao"},
    {u"RetornoDevolucao", u"ItensDevolvidos"},
    {u"ItemDevolucao"},
    {u"ArrayOfRetornoDevolucao2"},
    {u"ArrayOfRetornoDevolucao"},
    {u"Cliente"},
    {u"Transportadora"},
    {u"Produto"},
};

// ---- operations: Login and Senha first

constexpr Parametro P(const char16_t* n, const char16_t* tipo = u"string")
{
    // The type defaults to text, so P(u"Placa") is enough for a text and the second argument is
    // given for numbers, dates, booleans and records.
    return {n, tipo};
}
// The two names must equal those that porta gives to TServico. Chama recognises credentials by
// parameter name, so renaming one here alone would drop it from the secrets, and with both renamed
// the https check would no longer run.
constexpr Parametro kLogin = P(u"Login"), kSenha = P(u"Senha");

// Shared by the import, add and edit operations for a schedule; a change to a parameter affects
// the three at once. The last parameter has the same text as name and as record type.
constexpr Parametro kProgramacaoOp[] = {kLogin, kSenha, P(u"CNPJUnidade"), P(u"IdUnidade", u"int"),
                                        P(u"programacao", u"programacao")};
constexpr Parametro kCancelaProgramacao[] = {kLogin,
                                             kSenha,
                                             P(u"CNPJUnidade"),
                                             P(u"IdUnidade", u"int"),
                                             P(u"cdProgramacao"),
                                             P(u"cdMotivoCancelaProg"),
                                             P(u"dsDetalhamentoCancela"),
                                             P(u"dsEmail")};
// The two limits are dateTime, so Chama accepts a valid QDateTime or a null value and refuses a
// text. The HTTP counterpart kReservasH declares them as texts.
constexpr Parametro kReservasOp[] = {
    kLogin, kSenha, P(u"CNPJUnidade"), P(u"IdUnidade", u"int"), P(u"dtInicial", u"dateTime"), P(u"dtFinal", u"dateTime")};
constexpr Parametro kCredenciais[] = {kLogin, kSenha};
// Used by both ImportarViagem and ImportarViagemFaturada, so the same Viagem record can be sent to
// either operation.
constexpr Parametro kViagemOp[] = {kLogin, kSenha, P(u"Viagem", u"Viagem")};
constexpr Parametro kVendedor[] = {kLogin, kSenha, P(u"Vendedor", u"Pessoa")};
constexpr Parametro kGerente[] = {kLogin, kSenha, P(u"Gerente", u"Pessoa")};
constexpr Parametro kSupervisor[] = {kLogin, kSenha, P(u"Supervisor", u"Pessoa")};
constexpr Parametro kPromotor[] = {kLogin, kSenha, P(u"Promotor", u"Pessoa")};
constexpr Parametro kMotoristaOp[] = {kLogin, kSenha, P(u"Motorista", u"Motorista")};
constexpr Parametro kGravarLog[] = {kLogin, kSenha, P(u"Texto"), P(u"Arquivo")};
constexpr Parametro kClienteOp[] = {kLogin, kSenha, P(u"Cliente", u"Cliente")};
constexpr Parametro kTransportadoraOp[] = {kLogin, kSenha, P(u"Transportadora", u"Transportadora")};
constexpr Parametro kProdutoOp[] = {kLogin, kSenha, P(u"Produto", u"Produto")};
// Serves the queries for returns and for anomalies alike. The order matters to callers: Chama
// assigns by position, and the two booleans next to each other would be swapped without an error.
constexpr Parametro kRetornos[] = {kLogin,
                                   kSenha,
                                   P(u"CNPJEmissor"),
                                   P(u"viagemFechadas", u"boolean"),
                                   P(u"viagensCanceladas", u"boolean"),
                                   P(u"periodoHoras", u"int")};
// Anomalia is a text in this operation, not the record of that name; passing a record built with
// NovoRavex is refused by Chama before sending.
constexpr Parametro kCancelarViagem[] = {kLogin, kSenha, P(u"IdViagem", u"int"), P(u"Identificador"), P(u"Cnpj"), P(u"Anomalia")};
constexpr Parametro kIndicadoresOp[] = {kLogin,
                                        kSenha,
                                        P(u"IdUnidade", u"int"),
                                        P(u"TipoRetorno"),
                                        P(u"CNPJTransportadora"),
                                        P(u"InicioPeriodo", u"dateTime"),
                                        P(u"FimPeriodo", u"dateTime")};
constexpr Parametro kRoteiroOp[] = {kLogin, kSenha, P(u"Roteiro", u"RoteiroViagem")};
constexpr Parametro kEntregues[] = {kLogin, kSenha, P(u"CNPJEmissor"), P(u"viagemFechadas", u"boolean"),
                                    P(u"periodoHoras", u"int")};
// Contains nothing but texts, so both interface kinds can share it, for the status query as well
// as for the availability query.
constexpr Parametro kPlaca[] = {kLogin, kSenha, P(u"Placa")};
constexpr Parametro kViagemPlanejadaOp[] = {kLogin, kSenha, P(u"ViagemPlanejada", u"ViagemPlanejada")};
constexpr Parametro kCancelarPlanejada[] = {kLogin, kSenha, P(u"IdViagem", u"int"), P(u"Identificador"), P(u"Anomalia")};

constexpr Parametro Res(const char16_t* tipo)
{
    // The empty name marks the row as a result, which callers read from the reply instead of
    // looking it up by name.
    return {u"", tipo};
}

// The 27 SOAP operations. Where a result class exists in two forms, this table uses the one ending
// in 2 and kOperacoesHttp the plain one. GravarLog has no result row, so its reply carries no
// value to read.
constexpr Operacao kOperacoesSoap[] = {
    {u"sgrImportarProgramacao", kProgramacaoOp, Res(u"sgrAdicionarProgramacaoResult")},
    {u"sgrAdicionarProgramacao", kProgramacaoOp, Res(u"sgrAdicionarProgramacaoResult")},
    {u"sgrCancelaProgramacao", kCancelaProgramacao, Res(u"sgrCancelaProgramacaoResult2")},
    {u"sgrEditarProgramacao", kProgramacaoOp, Res(u"sgrEditarProgramacaoResult")},
    {u"sgrRetornaReservasCliente", kReservasOp, Res(u"sgrRetornaReservasClienteResult2")},
    {u"Autenticar", kCredenciais, Res(u"Retorno2")},
    {u"ImportarViagem", kViagemOp, Res(u"Retorno2")},
    {u"ImportarVendedor", kVendedor, Res(u"Retorno2")},
    {u"ImportarGerente", kGerente, Res(u"Retorno2")},
    {u"ImportarSupervisor", kSupervisor, Res(u"Retorno2")},
    {u"ImportarPromotor", kPromotor, Res(u"Retorno2")},
    {u"ImportarMotorista", kMotoristaOp, Res(u"Retorno2")},
    {u"GravarLog", kGravarLog},
    {u"ImportarCliente", kClienteOp, Res(u"Retorno2")},
    {u"ImportarTransportadora", kTransportadoraOp, Res(u"Retorno2")},
    {u"ImportarProduto", kProdutoOp, Res(u"Retorno2")},
    {u"RetornarViagemDevolucao", kRetornos, Res(u"ArrayOfRetornoDevolucao2")},
    {u"CancelarViagem", kCancelarViagem, Res(u"Retorno2")},
    {u"ConsultaIndicadores", kIndicadoresOp, Res(u"ArrayOfIndicadores")},
    {u"ImportarRoteiroViagem", kRoteiroOp, Res(u"Retorno2")},
    {u"RetornarAnomalias", kRetornos, Res(u"ArrayOfAnomalia2")},
    {u"RetornarNFsEntregues", kEntregues, Res(u"ArrayOfNotaEntregue2")},
    {u"RetornarStatusVeiculo", kPlaca, Res(u"StatusVeiculo2")},
    {u"ConsultarPlacaDisponivel", kPlaca, Res(u"StatusVeiculo2")},
    {u"ImportarViagemFaturada", kViagemOp, Res(u"Retorno2")},
    {u"ImportarViagemPlanejada", kViagemPlanejadaOp, Res(u"Retorno2")},
    {u"CancelarViagemPlanejada", kCancelarPlanejada, Res(u"Retorno2")},
};

// The HTTP ports: the same names, every parameter a text.
constexpr Parametro kCancelaProgramacaoH[] = {kLogin,
                                              kSenha,
                                              P(u"CNPJUnidade"),
                                              P(u"IdUnidade"),
                                              P(u"cdProgramacao"),
                                              P(u"cdMotivoCancelaProg"),
                                              P(u"dsDetalhamentoCancela"),
                                              P(u"dsEmail")};
// A text stands where kReservasOp has an int or a dateTime, so the caller formats the unit number
// and the dates itself before calling an HTTP interface.
constexpr Parametro kReservasH[] = {kLogin, kSenha, P(u"CNPJUnidade"), P(u"IdUnidade"), P(u"dtInicial"), P(u"dtFinal")};
constexpr Parametro kRetornosH[] = {
    kLogin, kSenha, P(u"CNPJEmissor"), P(u"viagemFechadas"), P(u"viagensCanceladas"), P(u"periodoHoras")};
constexpr Parametro kCancelarViagemH[] = {kLogin, kSenha, P(u"IdViagem"), P(u"Identificador"), P(u"Cnpj"), P(u"Anomalia")};
constexpr Parametro kEntreguesH[] = {kLogin, kSenha, P(u"CNPJEmissor"), P(u"viagemFechadas"), P(u"periodoHoras")};
constexpr Parametro kCancelarPlanejadaH[] = {kLogin, kSenha, P(u"IdViagem"), P(u"Identificador"), P(u"Anomalia")};

// The 11 operations of the GET and POST interfaces, which share this table. None of them takes a
// record; operations that send one, such as ImportarViagem, exist on the SOAP interface alone.
constexpr Operacao kOperacoesHttp[] = {
    {u"sgrCancelaProgramacao", kCancelaProgramacaoH, Res(u"sgrCancelaProgramacaoResult")},
    {u"sgrRetornaReservasCliente", kReservasH, Res(u"sgrRetornaReservasClienteResult")},
    {u"Autenticar", kCredenciais, Res(u"Retorno")},
    {u"GravarLog", kGravarLog},
    {u"RetornarViagemDevolucao", kRetornosH, Res(u"ArrayOfRetornoDevolucao")},
    {u"CancelarViagem", kCancelarViagemH, Res(u"Retorno")},
    {u"RetornarAnomalias", kRetornosH, Res(u"ArrayOfAnomalia")},
    {u"RetornarNFsEntregues", kEntreguesH, Res(u"ArrayOfNotaEntregue")},
    {u"RetornarStatusVeiculo", kPlaca, Res(u"StatusVeiculo")},
    {u"ConsultarPlacaDisponivel", kPlaca, Res(u"StatusVeiculo")},
    {u"CancelarViagemPlanejada", kCancelarPlanejadaH, Res(u"Retorno")},
};

// One catalogue for the whole process, built on first use. Chama compares record types by address,
// so records from NovoRavex and the interface declarations have to draw their types from this same
// object; a second catalogue with equal tables would not match.
Catalogo& catalogo()
{
    static const Grupo* const grupos[] = {&kGrupo};
    static Catalogo c(grupos);
    return c;
}

// A linear search through the eight renamed classes: "Retorno2" gives "Retorno", while "Viagem"
// finds no row and comes back unchanged.
QString xmlName(QStringView classe)
{
    for (const NomeXml& n : kNomesXml)
        if (classe == QStringView(n.classe))
            return QString::fromUtf16(n.xml);
    return classe.toString();
}

// The three public factories meet here, so they protect the same two credentials and report the
// same missing setting. The interface must be registered by then, or the TServico constructor
// throws.
std::unique_ptr<TServico> porta(const char16_t* iface, const QString& Addr, THTTPRIO* HTTPRIO)
{
    return std::make_unique<TServico>(QString::fromUtf16(iface), QStringList{QStringLiteral("Login"), QStringLiteral("Senha")},
                                      Addr, HTTPRIO, QString::fromLatin1(kConfiguracao));
}

}  // namespace

const Catalogo& CatalogoRavex()
{
    return catalogo();
}

XsType TipoRavex(QStringView classe)
{
    const XsType t = catalogo().Procura(classe, kN);
    // Stops a misspelt class name with a clear error instead of passing an empty type on. Callers
    // can therefore use info without testing it, as the registration loop does.
    if (!t.info)
        throw ESoapError(QStringLiteral("O serviço de rastreamento não tem o tipo %1").arg(classe));
    return t;
}

std::unique_ptr<TRemotable> NovoRavex(QStringView classe)
{
    const XsType t = TipoRavex(classe);
    // A name can be known and still not be a record: "ArrayOfItem" passes TipoRavex but has no
    // contract, so it ends here. An unknown name has already failed one step earlier, with a
    // different message.
    if (!t.complex())
        throw ESoapError(QStringLiteral("%1 não é um registro do serviço de rastreamento").arg(classe));
    return t.complex()->New();
}

QString RavexServiceUrl()
{
    const QString host = EnderecoConfigurado("TAVRO_TRACKING_HOST", QStringLiteral("tracking/host"));
    // An unset host gives an empty URL, not the bare path. Registration then stores an empty
    // namespace, which TServico detects and reports; a bare path would pass that test and fail
    // later.
    return host.isEmpty() ? QString() : host + QString::fromUtf16(kPath);
}

const InterfaceInfo& SiviraFullWebServiceSoapDecl()
{
    // Built at the first call and kept, so the reference stays valid. It depends on the constant
    // tables alone and can be asked for before the host is configured.
    static const InterfaceInfo d =
        catalogo().Interface(QString::fromUtf16(kSoap), QStringLiteral("{E24CA0A5-92F0-51BF-1AA6-0E95E3A55D99}"), kOperacoesSoap);
    return d;
}

const InterfaceInfo& SiviraFullWebServiceHttpGetDecl()
{
    // Has the operations of the POST declaration but its own interface name and identifier, since
    // the registry finds an interface by its name.
    static const InterfaceInfo d =
        catalogo().Interface(QString::fromUtf16(kGet), QStringLiteral("{B967EE7D-5068-8102-A688-E873E4CF59D9}"), kOperacoesHttp);
    return d;
}

const InterfaceInfo& SiviraFullWebServiceHttpPostDecl()
{
    static const InterfaceInfo d =
        catalogo().Interface(QString::fromUtf16(kPost), QStringLiteral("{6C49A10C-1583-6431-6EDC-3E776CC236E0}"), kOperacoesHttp);
    return d;
}

std::unique_ptr<TServico> GetSiviraFullWebServiceSoap(const QString& Addr, THTTPRIO* HTTPRIO)
{
    // An empty address is refused by TServico, not replaced by the configured one; a caller who
    // wants that one passes RavexServiceUrl().
    return porta(kSoap, Addr, HTTPRIO);
}
std::unique_ptr<TServico> GetSiviraFullWebServiceHttpGet(const QString& Addr, THTTPRIO* HTTPRIO)
{
    return porta(kGet, Addr, HTTPRIO);
}
std::unique_ptr<TServico> GetSiviraFullWebServiceHttpPost(const QString& Addr, THTTPRIO* HTTPRIO)
{
    return porta(kPost, Addr, HTTPRIO);
}

void InitializeWSIntegracaoRavex()
{
    static int initCount = 0;
    // The interfaces and types go into registries shared by the process, so a repeated call leaves
    // them untouched. A host that is changed later does not alter the namespace registered the
    // first time.
    if (initCount++ > 0)
        return;
    const QString url = RavexServiceUrl();
    const QString utf8 = QStringLiteral("utf-8");
    // The service URL is both namespace and start of the action; for Autenticar the action is that
    // URL followed by "/Autenticar". The slash is added here because the URL ends in
    // "Service.asmx".
    RegistraInterface(SiviraFullWebServiceSoapDecl(), url, utf8, url + QStringLiteral("/%operationName%"), true);
    // The two HTTP interfaces get neither an action pattern nor the document style, which belong
    // to SOAP messages; their namespace is still needed, because TServico refuses a proxy without
    // one.
    RegistraInterface(SiviraFullWebServiceHttpGetDecl(), url, utf8, {}, false);
    RegistraInterface(SiviraFullWebServiceHttpPostDecl(), url, utf8, {}, false);
    TRemotableTypeRegistry& registry = RemClassRegistry();
    for (const Registro& r : kOrdem) {
        const XsType t = TipoRavex(r.classe);
        const QString classe = QString::fromUtf16(r.classe);
        // Passes both names: the class name keeps Retorno2 and Retorno apart, and the XML name
        // makes them the same type in the service's namespace.
        registry.RegisterXSInfo(*t.info, url, classe, xmlName(classe));
        if (r.itemDe) {
            const ContratoInfo& tipo = *t.complex();
            // The index is used unchecked, so itemDe has to match a member exactly. For Anomalia
            // and ItensDevolvidos the lookup leads to ArrayOfItemAnomalia, whose item name is
            // ItemAnomalia.
            const ArranjoInfo& lista = *tipo.members[size_t(tipo.ExactIndexOf(r.itemDe))].type.array();
            // Follows the registration of the class itself and records how the entries of this
            // member are named; for the case above the text is [ArrayItemName="ItemAnomalia"].
            registry.RegisterExternalPropName(tipo, QString::fromUtf16(r.itemDe),
                                              QStringLiteral("[ArrayItemName=\"%1\"]").arg(lista.itemName));
        }
    }
}

}  // namespace tavro::services
