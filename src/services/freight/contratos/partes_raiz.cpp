// Contracts of the flat party records of the root namespace.
// Namespaces: Dominio.ObjetosDeValor.

#include "services/freight/contratos/contratos.h"

namespace tavro::services::freight::contratos {

namespace {

// Cidades is typed variant with the item name anyType, so its two strings differ, whereas Subareas
// uses SubareaCliente for both. Codigo is a double here but an int in kFilial and kMotorista; a
// double holds whole numbers exactly up to 2^53, about 9.007e15, so 14-digit values keep all their
// digits. Each e-mail string is paired with a boolean Status member that is SemNil, so a flag
// cannot be nil even when its address is.
constexpr Membro kCliente[] = {
    {u"Area", u"string", {}, Quando, Nil},
    {u"Bairro", u"string", {}, Quando, Nil},
    {u"CEP", u"string", {}, Quando, Nil},
    {u"CPFCNPJ", u"string", {}, Quando, Nil},
    {u"Cidade", u"string", {}, Quando, Nil},
    {u"Cidades", u"variant", {}, Quando, Nil, u"anyType"},
    {u"ClassificacaoPessoaCor", u"string", {}, Quando, Nil},
    {u"Codigo", u"double", {}, Quando, SemNil},
    {u"CodigoAtividade", u"int", {}, Quando, SemNil},
    {u"CodigoIntegracao", u"string", {}, Quando, Nil},
    {u"CodigoPais", u"int", {}, Quando, SemNil},
    {u"Complemento", u"string", {}, Quando, Nil},
    {u"DataCadastro", u"string", {}, Quando, Nil},
    {u"DescricaoAtividade", u"string", {}, Quando, Nil},
    {u"DescricaoPais", u"string", {}, Quando, Nil},
    {u"Emails", u"string", {}, Quando, Nil},
    {u"EmailsContador", u"string", {}, Quando, Nil},
    {u"EmailsContato", u"string", {}, Quando, Nil},
    {u"EmailsTransportador", u"string", {}, Quando, Nil},
    {u"Endereco", u"string", {}, Quando, Nil},
    {u"Exportacao", u"boolean", {}, Quando, SemNil},
    {u"IM", u"string", {}, Quando, Nil},
    {u"InscricaoSuframa", u"string", {}, Quando, Nil},
    {u"Latitude", u"double", {}, Quando, SemNil},
    {u"Localidade", u"int", {}, Quando, SemNil},
    {u"Longitude", u"double", {}, Quando, SemNil},
    {u"Nome", u"string", {}, Quando, Nil},
    {u"NomeFantasia", u"string", {}, Quando, Nil},
    {u"Numero", u"string", {}, Quando, Nil},
    {u"NumeroDocumentoExportacao", u"string", {}, Quando, Nil},
    {u"PontoTransbordo", u"boolean", {}, Quando, SemNil},
    {u"RGIE", u"string", {}, Quando, Nil},
    {u"Raio", u"int", {}, Quando, SemNil},
    {u"RazaoSocial", u"string", {}, Quando, Nil},
    {u"SalvarEndereco", u"boolean", {}, Quando, SemNil},
    {u"SiglaPais", u"string", {}, Quando, Nil},
    {u"StatusEmails", u"boolean", {}, Quando, SemNil},
    {u"StatusEmailsContador", u"boolean", {}, Quando, SemNil},
    {u"StatusEmailsContato", u"boolean", {}, Quando, SemNil},
    {u"StatusEmailsTransportador", u"boolean", {}, Quando, SemNil},
    {u"Subareas", u"SubareaCliente", {}, Quando, Nil, u"SubareaCliente"},
    {u"Telefone1", u"string", {}, Quando, Nil},
    {u"Telefone2", u"string", {}, Quando, Nil},
    {u"Tipo", u"string", {}, Quando, Nil},
    {u"TipoArea", u"TipoArea", {}, Quando, SemNil},
    {u"UF", u"string", {}, Quando, Nil},
};

// Sorting is by character code: InscricaoEstadual comes before Inscricao_ST because E is 0x45 and
// the underscore 0x5F. OptanteSimplesNacional is the one boolean marked Nil, which leaves room for
// an unknown state beside true and false; the three StatusEmail flags have no such state. Dates,
// such as DataValidadeANTT, are strings, so the contract itself does not check their format. This
// Empresa is not the one invoices name as Transportador, which is in nsEmbPessoas.
constexpr Membro kEmpresa[] = {
    {u"ANTT", u"string", {}, Quando, Nil},
    {u"Bairro", u"string", {}, Quando, Nil},
    {u"CEP", u"string", {}, Quando, Nil},
    {u"CNAE", u"string", {}, Quando, Nil},
    {u"CNPJ", u"string", {}, Quando, Nil},
    {u"CodigoIBGECidade", u"int", {}, Quando, SemNil},
    {u"CodigoIntegracao", u"string", {}, Quando, Nil},
    {u"Complemento", u"string", {}, Quando, Nil},
    {u"Contato", u"string", {}, Quando, Nil},
    {u"DataEmissaoANTT", u"string", {}, Quando, Nil},
    {u"DataFinalCertificado", u"string", {}, Quando, Nil},
    {u"DataInicialCertificado", u"string", {}, Quando, Nil},
    {u"DataValidadeANTT", u"string", {}, Quando, Nil},
    {u"Email", u"string", {}, Quando, Nil},
    {u"EmailAdministrativo", u"string", {}, Quando, Nil},
    {u"EmailContador", u"string", {}, Quando, Nil},
    {u"Endereco", u"string", {}, Quando, Nil},
    {u"Fax", u"string", {}, Quando, Nil},
    {u"InscricaoEstadual", u"string", {}, Quando, Nil},
    {u"Inscricao_ST", u"string", {}, Quando, Nil},
    {u"NomeContador", u"string", {}, Quando, Nil},
    {u"NomeFantasia", u"string", {}, Quando, Nil},
    {u"Numero", u"string", {}, Quando, Nil},
    {u"OptanteSimplesNacional", u"boolean", {}, Quando, Nil},
    {u"RazaoSocial", u"string", {}, Quando, Nil},
    {u"Responsavel", u"string", {}, Quando, Nil},
    {u"SenhaCertificado", u"string", {}, Quando, Nil},
    {u"SerieCertificado", u"string", {}, Quando, Nil},
    {u"Status", u"string", {}, Quando, Nil},
    {u"StatusEmail", u"boolean", {}, Quando, SemNil},
    {u"StatusEmailAdministrativo", u"boolean", {}, Quando, SemNil},
    {u"StatusEmailContador", u"boolean", {}, Quando, SemNil},
    {u"Suframa", u"string", {}, Quando, Nil},
    {u"Telefone", u"string", {}, Quando, Nil},
    {u"TelefoneContador", u"string", {}, Quando, Nil},
    {u"TelefoneContato", u"string", {}, Quando, Nil},
    {u"TipoInclusaoPedagioBaseCalculoICMS", u"TipoInclusaoPedagioBaseCalculoICMS", {}, Quando, SemNil},
};

// Codigo is an int marked SemNil, so it cannot be nil, while CNPJ and both names can.
constexpr Membro kFilial[] = {
    {u"CNPJ", u"string", {}, Quando, Nil},
    {u"Codigo", u"int", {}, Quando, SemNil},
    {u"NomeFantasia", u"string", {}, Quando, Nil},
    {u"RazaoSocial", u"string", {}, Quando, Nil},
};

// Item type of the Motoristas list in ModalRodoviario, which refers to it by name and
// nsObjetosDeValor; renaming or moving it means updating that entry as well. The first row holds
// three entries and the second two. Ativo and Excluir are independent SemNil booleans, so the
// contract does not rule out both being true.
constexpr Membro kMotorista[] = {
    {u"Ativo", u"boolean", {}, Quando, SemNil},   {u"CPF", u"string", {}, Quando, Nil},  {u"Codigo", u"int", {}, Quando, SemNil},
    {u"Excluir", u"boolean", {}, Quando, SemNil}, {u"Nome", u"string", {}, Quando, Nil},
};

// All four are registered under the root nsObjetosDeValor. Changing a namespace here would leave
// references such as the one in kModalRodoviario pointing at a name that no longer matches, with
// no compile error.
constexpr Contrato kContratos[] = {
    {u"Cliente", nsObjetosDeValor, kCliente},
    {u"Empresa", nsObjetosDeValor, kEmpresa},
    {u"Filial", nsObjetosDeValor, kFilial},
    {u"Motorista", nsObjetosDeValor, kMotorista},
};

}  // namespace

// GruposCargas calls this once, while filling its static list, and keeps the address.
const Grupo& GrupoPartesRaiz()
{
    // Static is needed for the returned reference to stay valid after the call; constexpr makes
    // the object immutable, so callers can share it without locking.
    static constexpr Grupo g{u"Partes planas da raiz", kContratos};
    return g;
}

}  // namespace tavro::services::freight::contratos
