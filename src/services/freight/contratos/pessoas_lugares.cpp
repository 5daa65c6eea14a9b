// Contracts of persons, companies and places.
// Namespaces: Dominio.ObjetosDeValor.Embarcador.Pessoas, Dominio.ObjetosDeValor.Embarcador.Filial,
// Dominio.ObjetosDeValor.Embarcador.Localidade, Dominio.ObjetosDeValor,
// Dominio.ObjetosDeValor.Embarcador.Logistica.

#include "services/freight/contratos/contratos.h"

namespace tavro::services::freight::contratos {

namespace {

// These tables describe persons, companies, addresses and places as constant rows, which other
// contracts reach by type name. A person or company leads to an address, the address to a
// Localidade, and that to its region and country, while bank data can lead back to a person.
// String references make such loops possible without one table needing another's address.
// GrupoPessoasLugares publishes the set through kContratos, the single list that joins tables to
// names and namespaces. Rows are sorted by character code, capitals before small letters, which is
// why CPFCNPJ precedes Cliente.
constexpr Membro kPessoa[] = {
    {u"AdicionarComoOutroEndereco", u"boolean", {}, Quando, SemNil},
    {u"AtualizarEnderecoPessoa", u"boolean", {}, Quando, SemNil},
    {u"CNAE", u"string", {}, Quando, Nil},
    {u"CPFCNPJ", u"string", {}, Quando, Nil},
    {u"Cliente", u"boolean", {}, Quando, SemNil},
    {u"ClienteExterior", u"boolean", {}, Quando, SemNil},
    {u"Codigo", u"string", {}, Quando, Nil},
    {u"CodigoAtividade", u"int", {}, Quando, SemNil},
    {u"CodigoCategoria", u"string", {}, Quando, Nil},
    {u"CodigoDocumento", u"string", {}, Quando, Nil},
    {u"CodigoDocumentoFornecedor", u"string", {}, Quando, Nil},
    {u"CodigoIntegracao", u"string", {}, Quando, Nil},
    {u"DadosBancarios", u"DadosBancarios", {}, Quando, Nil},
    {u"Email", u"string", {}, Quando, Nil},
    {u"EmailFatura", u"string", {}, Quando, Nil},
    {u"Endereco", u"Endereco", {}, Quando, Nil},
    {u"ExigeAgendamento", u"boolean", {}, Quando, Nil},
    {u"ExigirNumeroControleCliente", u"boolean", {}, Quando, SemNil},
    {u"ExigirNumeroNumeroReferenciaCliente", u"boolean", {}, Quando, SemNil},
    {u"Fornecedor", u"boolean", {}, Quando, SemNil},
    {u"GerarCIOT", u"boolean", {}, Quando, Nil},
    {u"GrupoPessoa", u"GrupoPessoa", {}, Quando, Nil},
    {u"IM", u"string", {}, Quando, Nil},
    {u"InativarCliente", u"boolean", {}, Quando, SemNil},
    {u"IndicadorIE", u"IndicadorIE", {}, Quando, Nil},
    {u"MesoRegiao", u"MesoRegiao", {}, Quando, Nil},
    {u"NaoEObrigatorioInformarNfeNaColeta", u"boolean", {}, Quando, Nil},
    {u"NaoEnviarParaDocsys", u"boolean", {}, Quando, SemNil},
    {u"NaoExigePreenchimentoDeChecklistEntrega", u"boolean", {}, Quando, Nil},
    {u"NomeFantasia", u"string", {}, Quando, Nil},
    {u"NumeroCUITRUIT", u"string", {}, Quando, Nil},
    {u"NumeroCartaoCIOT", u"string", {}, Quando, Nil},
    {u"Observacao", u"string", {}, Quando, Nil},
    {u"ParametroRateioFormulaExclusivo", u"ParametroRateioFormula", {}, Quando, SemNil},
    {u"RGIE", u"string", {}, Quando, Nil},
    {u"RNTRC", u"string", {}, Quando, Nil},
    {u"RaioEmMetros", u"int", {}, Quando, SemNil},
    {u"RazaoSocial", u"string", {}, Quando, Nil},
    {u"RegimeTributario", u"RegimeTributario", {}, Quando, SemNil},
    {u"TipoEmissaoCTeDocumentosExclusivo", u"TipoEmissaoCTeDocumentos", {}, Quando, SemNil},
    {u"TipoFavorecidoCIOT", u"TipoFavorecidoCIOT", {}, Quando, Nil},
    {u"TipoPagamentoCIOT", u"TipoPagamentoCIOT", {}, Quando, Nil},
    {u"TipoPessoa", u"TipoPessoa", {}, Quando, SemNil},
};

// Ativo is Nil here but SemNil in kFilial, so code that handles both contracts can't treat the
// flag alike: a company may leave it unset. Atividade is an int, and Emails is one string, not a
// list, so several addresses would have to share that text.
constexpr Membro kEmpresa[] = {
    {u"Atividade", u"int", {}, Quando, SemNil},
    {u"Ativo", u"boolean", {}, Quando, Nil},
    {u"CNPJ", u"string", {}, Quando, Nil},
    {u"Certificado", u"Certificado", {}, Quando, Nil},
    {u"CodigoDocumento", u"string", {}, Quando, Nil},
    {u"CodigoIntegracao", u"string", {}, Quando, Nil},
    {u"DadosBancarios", u"DadosBancarios", {}, Quando, Nil},
    {u"Emails", u"string", {}, Quando, Nil},
    {u"EmissaoDocumentosForaDoSistema", u"boolean", {}, Quando, SemNil},
    {u"Endereco", u"Endereco", {}, Quando, Nil},
    {u"IE", u"string", {}, Quando, Nil},
    {u"InscricaoMunicipal", u"string", {}, Quando, Nil},
    {u"InscricaoST", u"string", {}, Quando, Nil},
    {u"LiberacaoParaPagamentoAutomatico", u"boolean", {}, Quando, SemNil},
    {u"NomeFantasia", u"string", {}, Quando, Nil},
    {u"RNTRC", u"string", {}, Quando, Nil},
    {u"RazaoSocial", u"string", {}, Quando, Nil},
    {u"RegimeTributario", u"RegimeTributario", {}, Quando, SemNil},
    {u"SimplesNacional", u"boolean", {}, Quando, SemNil},
};

// PortadorConta is a Pessoa, and Pessoa has a DadosBancarios row of its own, so the two contracts
// form a cycle. Both rows are Nil, which lets a real value end: person, bank data, account holder,
// then nil. Code that walks the types must remember visited names or it will loop.
constexpr Membro kDadosBancarios[] = {
    {u"Agencia", u"string", {}, Quando, Nil},       {u"Banco", u"Banco", {}, Quando, Nil},
    {u"DigitoAgencia", u"string", {}, Quando, Nil}, {u"NumeroConta", u"string", {}, Quando, Nil},
    {u"PortadorConta", u"Pessoa", {}, Quando, Nil}, {u"TipoContaBanco", u"TipoContaBanco", {}, Quando, SemNil},
};

// The bank code is text, so leading zeros survive: 001 does not become 1.
constexpr Membro kBanco[] = {
    {u"CodigoBanco", u"string", {}, Quando, Nil},
    {u"NomeBanco", u"string", {}, Quando, Nil},
};

// DataInicio and DataFim are the only dateTime rows in these four groups; other dates travel as
// strings. They are also SemNil, so both ends of the period have to be supplied, and no rule here
// puts the start before the end.
constexpr Membro kCertificado[] = {
    {u"CertificadoAtivo", u"boolean", {}, Quando, SemNil},
    {u"DataFim", u"dateTime", {}, Quando, SemNil},
    {u"DataInicio", u"dateTime", {}, Quando, SemNil},
};

// ModelosVeiculares and TiposOperacaoes are lists, and for each the sixth field repeats the item
// type as the item name. The member names are plural and the item names singular, so the two must
// not be confused when a row is edited.
constexpr Membro kGrupoPessoa[] = {
    {u"CodigoIntegracao", u"string", {}, Quando, Nil},
    {u"Descricao", u"string", {}, Quando, Nil},
    {u"ModelosVeiculares", u"ModeloVeicular", {}, Quando, Nil, u"ModeloVeicular"},
    {u"TiposOperacaoes", u"TipoOperacao", {}, Quando, Nil, u"TipoOperacao"},
};

// This contract sits in nsEmbFilial, which is why rows in the order tables that point to it spell
// that namespace out. The rows are packed two to a line, so a new member has to be placed by
// reading across before reading down.
constexpr Membro kFilial[] = {
    {u"Ativo", u"boolean", {}, Quando, SemNil},         {u"CNPJ", u"string", {}, Quando, Nil},
    {u"CodigoAtividade", u"int", {}, Quando, SemNil},   {u"CodigoIntegracao", u"string", {}, Quando, Nil},
    {u"Descricao", u"string", {}, Quando, Nil},         {u"Endereco", u"Endereco", {}, Quando, Nil},
    {u"TipoFilial", u"TipoFilial", {}, Quando, SemNil},
};

// Cidade is not text but a Localidade, so the city's code, region and country are nested inside
// it. UF, though, is also a plain string at this level, and nothing here keeps it equal to SiglaUF
// in the nested value. Latitude and Longitude are strings, so this table fixes neither decimal
// sign nor precision.
constexpr Membro kEndereco[] = {
    {u"Bairro", u"string", {}, Quando, Nil},
    {u"CEP", u"string", {}, Quando, Nil},
    {u"CEPSemFormato", u"string", {}, Quando, Nil},
    {u"Cidade", u"Localidade", {}, Quando, Nil},
    {u"CodigoIntegracao", u"string", {}, Quando, Nil},
    {u"CodigoTelefonicoPais", u"string", {}, Quando, Nil},
    {u"Complemento", u"string", {}, Quando, Nil},
    {u"DDDTelefone", u"string", {}, Quando, Nil},
    {u"DadosComplementares", u"EnderecoDadosComplementares", {}, Quando, Nil},
    {u"EnderecoConcatenado", u"string", {}, Quando, Nil},
    {u"InscricaoEstadual", u"string", {}, Quando, Nil},
    {u"Latitude", u"string", {}, Quando, Nil},
    {u"Logradouro", u"string", {}, Quando, Nil},
    {u"Longitude", u"string", {}, Quando, Nil},
    {u"Numero", u"string", {}, Quando, Nil},
    {u"Telefone", u"string", {}, Quando, Nil},
    {u"Telefone2", u"string", {}, Quando, Nil},
    {u"UF", u"string", {}, Quando, Nil},
};

// Endereco is a plain string in this contract, not the Endereco contract that contains it. The
// nesting therefore stops here and forms no cycle.
constexpr Membro kEnderecoDadosComplementares[] = {
    {u"Bairro", u"string", {}, Quando, Nil},
    {u"Complemento", u"string", {}, Quando, Nil},
    {u"Endereco", u"string", {}, Quando, Nil},
    {u"NumeroLote", u"string", {}, Quando, Nil},
};

// IBGE and Codigo are SemNil ints, while CodigoIntegracao and CodigoDocumento are text that may be
// nil. Pais and Regiao are separate optional branches, so a place may name a country without a
// region.
constexpr Membro kLocalidade[] = {
    {u"Atualizar", u"boolean", {}, Quando, SemNil},
    {u"Codigo", u"int", {}, Quando, SemNil},
    {u"CodigoDocumento", u"string", {}, Quando, Nil},
    {u"CodigoIntegracao", u"string", {}, Quando, Nil},
    {u"Descricao", u"string", {}, Quando, Nil},
    {u"IBGE", u"int", {}, Quando, SemNil},
    {u"Pais", u"Pais", {}, Quando, Nil},
    {u"Regiao", u"Regiao", {}, Quando, Nil},
    {u"SiglaUF", u"string", {}, Quando, Nil},
};

// The pole is given only by its codes, CodigoIntegracaoLocalidadePolo and IBGELocalidadePolo, and
// not as a nested Localidade. That avoids a cycle, since Localidade already contains Regiao.
constexpr Membro kRegiao[] = {
    {u"CodigoIntegracao", u"string", {}, Quando, Nil},
    {u"CodigoIntegracaoLocalidadePolo", u"string", {}, Quando, Nil},
    {u"Descricao", u"string", {}, Quando, Nil},
    {u"IBGELocalidadePolo", u"int", {}, Quando, SemNil},
};

constexpr Membro kPais[] = {
    {u"CodigoPais", u"int", {}, Quando, SemNil},
    {u"NomePais", u"string", {}, Quando, Nil},
    {u"SiglaPais", u"string", {}, Quando, Nil},
};

// FronteiraOutroLado has this contract as its own type. As the row is Nil, a pair can end after
// one step: A points to B, and B leaves the member nil. If both objects point to each other,
// writing them out as a tree would never finish.
constexpr Membro kFronteira[] = {
    {u"CodigoFronteiraEmbarcador", u"string", {}, Quando, Nil},
    {u"CodigoIntegracao", u"string", {}, Quando, Nil},
    {u"Descricao", u"string", {}, Quando, Nil},
    {u"FronteiraOutroLado", u"Fronteira", {}, Quando, Nil},
    {u"Localidade", u"Localidade", {}, Quando, Nil},
};

// CodigoCliente is the only double row in these groups. A double holds whole numbers exactly up to
// 9007199254740992, so a 14-digit code keeps all its digits, but leading zeros are not part of the
// value and must be restored by padding.
constexpr Membro kSubareaCliente[] = {
    {u"Area", u"string", {}, Quando, Nil},
    {u"Codigo", u"int", {}, Quando, SemNil},
    {u"CodigoCliente", u"double", {}, Quando, SemNil},
    {u"Descricao", u"string", {}, Quando, Nil},
    {u"TipoSubarea", u"TipoTipoSubareaCliente", {}, Quando, SemNil},
};

// Localidade is registered under nsObjetosDeValor, while Regiao, Pais and the address contracts
// use nsEmbLocalidade. Moving it next to its neighbours for tidiness would change its qualified
// name. Five namespaces meet in this list, so copying a nearby entry is an easy way to pick the
// wrong one.
constexpr Contrato kContratos[] = {
    {u"Pessoa", nsEmbPessoas, kPessoa},
    {u"Empresa", nsEmbPessoas, kEmpresa},
    {u"DadosBancarios", nsEmbPessoas, kDadosBancarios},
    {u"Banco", nsEmbPessoas, kBanco},
    {u"Certificado", nsEmbPessoas, kCertificado},
    {u"GrupoPessoa", nsEmbPessoas, kGrupoPessoa},
    {u"Filial", nsEmbFilial, kFilial},
    {u"Endereco", nsEmbLocalidade, kEndereco},
    {u"EnderecoDadosComplementares", nsEmbLocalidade, kEnderecoDadosComplementares},
    {u"Localidade", nsObjetosDeValor, kLocalidade},
    {u"Regiao", nsEmbLocalidade, kRegiao},
    {u"Pais", nsEmbLocalidade, kPais},
    {u"Fronteira", nsEmbLogistica, kFronteira},
    {u"SubareaCliente", nsEmbLogistica, kSubareaCliente},
};

}  // namespace

// Callers receive a read-only view of this group by reference and must not try to release it. The
// unnamed namespace lets the same identifier kContratos exist in several source files without a
// link clash, so this accessor always refers to the list above.
const Grupo& GrupoPessoasLugares()
{
    static constexpr Grupo g{u"Pessoas, empresas e lugares", kContratos};
    return g;
}

}  // namespace tavro::services::freight::contratos
