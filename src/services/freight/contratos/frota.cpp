// Contracts of fleet, vehicle models and drivers.
// Namespaces: Dominio.ObjetosDeValor.Embarcador.Frota, Dominio.ObjetosDeValor.Embarcador.Carga.

#include "services/freight/contratos/contratos.h"

namespace tavro::services::freight::contratos {

namespace {

// Reboques has the element type Veiculo, so the contract refers to itself: Veiculo leads to
// Reboques and back to Veiculo. Code that expands member types by name has to stop at a type it
// has already visited. Nullability does not follow from the type name alone: PossuiTagValePedagio
// is a boolean that accepts nil, while PossuiRastreador beside it does not.
// TipoComunicacaoRastreador is Nil because it names a contract with its own rows below, unlike
// SemNil members such as TipoRodado. The Data members are plain strings, so this table fixes no
// date format.
constexpr Membro kVeiculo[] = {
    {u"Anexos", u"Anexo", {}, Quando, Nil, u"Anexo"},
    {u"AnoFabricacao", u"int", {}, Quando, SemNil},
    {u"AnoModelo", u"int", {}, Quando, SemNil},
    {u"Ativo", u"boolean", {}, Quando, SemNil},
    {u"CapacidadeKG", u"int", {}, Quando, SemNil},
    {u"CapacidadeM3", u"int", {}, Quando, SemNil},
    {u"CapacidadeMaximaTanque", u"decimal", {}, Quando, SemNil},
    {u"CentroResultado", u"CentroResultado", nsEmbFinanceiro, Quando, Nil},
    {u"Codigo", u"int", {}, Quando, SemNil},
    {u"Cor", u"string", {}, Quando, Nil},
    {u"DataAquisicao", u"string", {}, Quando, Nil},
    {u"DataRetiradaCtrn", u"string", {}, Quando, Nil},
    {u"DataSuspensaoFim", u"string", {}, Quando, Nil},
    {u"DataSuspensaoInicio", u"string", {}, Quando, Nil},
    {u"DataValidadeGR", u"string", {}, Quando, Nil},
    {u"DescricaoMarcaVeiculo", u"string", {}, Quando, Nil},
    {u"DescricaoModeloVeiculo", u"string", {}, Quando, Nil},
    {u"Equipamentos", u"Equipamento", {}, Quando, Nil, u"Equipamento"},
    {u"GrupoPessoaSegmento", u"GrupoPessoa", {}, Quando, Nil},
    {u"KilometragemAtual", u"int", {}, Quando, SemNil},
    {u"MaxGross", u"int", {}, Quando, SemNil},
    {u"Modelo", u"Modelo", {}, Quando, Nil},
    {u"ModeloVeicular", u"ModeloVeicular", {}, Quando, Nil},
    {u"MotivoBloqueio", u"string", {}, Quando, Nil},
    {u"Motoristas", u"Motorista", nsEmbCarga, Quando, Nil, u"Motorista"},
    {u"NumeroCartaoValePedagio", u"string", {}, Quando, Nil},
    {u"NumeroChassi", u"string", {}, Quando, Nil},
    {u"NumeroContainer", u"string", {}, Quando, Nil},
    {u"NumeroEquipamentoRastreador", u"string", {}, Quando, Nil},
    {u"NumeroFrota", u"string", {}, Quando, Nil},
    {u"NumeroMotor", u"string", {}, Quando, Nil},
    {u"OrdemReboque", u"int", {}, Quando, SemNil},
    {u"Placa", u"string", {}, Quando, Nil},
    {u"PossuiRastreador", u"boolean", {}, Quando, SemNil},
    {u"PossuiTagValePedagio", u"boolean", {}, Quando, Nil},
    {u"Proprietario", u"Proprietario", {}, Quando, Nil},
    {u"RNTC", u"string", {}, Quando, Nil},
    {u"Reboques", u"Veiculo", nsEmbFrota, Quando, Nil, u"Veiculo"},
    {u"Renavam", u"string", {}, Quando, Nil},
    {u"SegmentoVeiculo", u"SegmentoVeiculo", {}, Quando, Nil},
    {u"Tara", u"int", {}, Quando, SemNil},
    {u"TaraContainer", u"int", {}, Quando, SemNil},
    {u"TecnologiaRastreador", u"TecnologiaRastreador", {}, Quando, Nil},
    {u"TipoCarroceria", u"TipoCarroceria", {}, Quando, SemNil},
    {u"TipoComunicacaoRastreador", u"TipoComunicacaoRastreador", {}, Quando, Nil},
    {u"TipoPropriedadeVeiculo", u"TipoPropriedadeVeiculo", {}, Quando, SemNil},
    {u"TipoRodado", u"TipoRodado", {}, Quando, SemNil},
    {u"TipoTagValePedagio", u"ModoCompraValePedagioTarget", {}, Quando, Nil},
    {u"TipoVeiculo", u"TipoVeiculo", {}, Quando, SemNil},
    {u"Transportador", u"Empresa", nsEmbPessoas, Quando, Nil},
    {u"UF", u"string", {}, Quando, Nil},
    {u"ValorContainerAverbacao", u"decimal", {}, Quando, SemNil},
    {u"XCampo", u"string", {}, Quando, Nil},
    {u"XTexto", u"string", {}, Quando, Nil},
};

// Modelo and Marca are plain strings here, whereas Veiculo uses the nested Modelo contract, which
// in turn nests Marca. Code that handles both must branch on the owning contract and not on the
// member name. Hodometro and Horimetro are decimals, while the vehicle's KilometragemAtual is an
// int, so copying a reading such as 10.5 from here into that member would lose the fraction.
constexpr Membro kEquipamento[] = {
    {u"AnoFabricacao", u"int", {}, Quando, SemNil},
    {u"AnoModelo", u"int", {}, Quando, SemNil},
    {u"Ativo", u"boolean", {}, Quando, SemNil},
    {u"CapacidadeTanque", u"decimal", {}, Quando, SemNil},
    {u"CentroResultado", u"CentroResultado", nsEmbFinanceiro, Quando, Nil},
    {u"Chassi", u"string", {}, Quando, Nil},
    {u"Codigo", u"int", {}, Quando, SemNil},
    {u"Cor", u"string", {}, Quando, Nil},
    {u"DataAquisicao", u"string", {}, Quando, Nil},
    {u"Descricao", u"string", {}, Quando, Nil},
    {u"Hodometro", u"decimal", {}, Quando, SemNil},
    {u"Horimetro", u"decimal", {}, Quando, SemNil},
    {u"Marca", u"string", {}, Quando, Nil},
    {u"Modelo", u"string", {}, Quando, Nil},
    {u"Numero", u"string", {}, Quando, Nil},
    {u"Renavan", u"string", {}, Quando, Nil},
    {u"Segmento", u"string", {}, Quando, Nil},
};

// Marca is a nested contract that accepts nil, so a model can arrive without a brand and readers
// should check before using its fields. NumeroEixos and the two flags are SemNil and cannot signal
// an unknown value that way.
constexpr Membro kModelo[] = {
    {u"Ativo", u"boolean", {}, Quando, SemNil},
    {u"CodigoFIPE", u"string", {}, Quando, Nil},
    {u"CodigoIntegracao", u"string", {}, Quando, Nil},
    {u"Descricao", u"string", {}, Quando, Nil},
    {u"Marca", u"Marca", {}, Quando, Nil},
    {u"NumeroEixos", u"int", {}, Quando, SemNil},
    {u"PossuiArla32", u"boolean", {}, Quando, SemNil},
};

// TipoVeiculo is also a member of Veiculo itself, with the same type name and the same SemNil
// setting, so a change to that type affects both tables.
constexpr Membro kMarca[] = {
    {u"Ativo", u"boolean", {}, Quando, SemNil},
    {u"CodigoIntegracao", u"string", {}, Quando, Nil},
    {u"Descricao", u"string", {}, Quando, Nil},
    {u"TipoVeiculo", u"TipoVeiculo", {}, Quando, SemNil},
};

// Two members share the type Pessoa and differ only in role: FornecedorValePedagio and
// ResponsavelValePedagio can each be nil independently of the other. ValorValePedagio is SemNil,
// so a missing toll voucher cannot be expressed by a nil amount. TransportadorTerceiro uses
// Empresa from nsEmbPessoas, the same pair that Veiculo and Motorista use for Transportador.
constexpr Membro kProprietario[] = {
    {u"CIOT", u"string", {}, Quando, Nil},
    {u"FornecedorValePedagio", u"Pessoa", {}, Quando, Nil},
    {u"NumeroCompraValePedagio", u"string", {}, Quando, Nil},
    {u"ResponsavelValePedagio", u"Pessoa", {}, Quando, Nil},
    {u"TipoTACVeiculo", u"TipoProprietarioVeiculo", {}, Quando, SemNil},
    {u"TransportadorTerceiro", u"Empresa", nsEmbPessoas, Quando, Nil},
    {u"ValorValePedagio", u"decimal", {}, Quando, SemNil},
};

constexpr Membro kSegmentoVeiculo[] = {
    {u"Codigo", u"int", {}, Quando, SemNil},
    {u"Descricao", u"string", {}, Quando, Nil},
};

// CodigoInterno is a SemNil int and CodigoIntegracao a string that accepts nil, so the two codes
// are not interchangeable: leading zeros such as 007 survive only in the string.
constexpr Membro kTecnologiaRastreador[] = {
    {u"CodigoIntegracao", u"string", {}, Quando, Nil},
    {u"CodigoInterno", u"int", {}, Quando, SemNil},
    {u"Descricao", u"string", {}, Quando, Nil},
};

// Unlike kTecnologiaRastreador, there is no numeric code here, and both members accept nil, so an
// instance may hold no identifying value at all.
constexpr Membro kTipoComunicacaoRastreador[] = {
    {u"CodigoIntegracao", u"string", {}, Quando, Nil},
    {u"Descricao", u"string", {}, Quando, Nil},
};

// Ativo accepts nil here, although the boolean of the same name in Veiculo, Equipamento, Modelo
// and Marca does not, so readers need three outcomes: true, false and not given. Bank details
// appear twice with the same element type, once as the single DadosBancarios and once as the list
// ListaDadosBancarios, and both can be nil. The lowercase tipoMotorista sorts after Transportador
// and must keep its casing.
constexpr Membro kMotorista[] = {
    {u"Ativo", u"boolean", {}, Quando, Nil},
    {u"CPF", u"string", {}, Quando, Nil},
    {u"CategoriaCNH", u"string", {}, Quando, Nil},
    {u"Codigo", u"int", {}, Quando, SemNil},
    {u"CodigoIntegracao", u"string", {}, Quando, Nil},
    {u"DadosBancarios", u"DadosBancarios", {}, Quando, Nil},
    {u"DataAdmissao", u"string", {}, Quando, Nil},
    {u"DataEmissaoRG", u"string", {}, Quando, Nil},
    {u"DataHabilitacao", u"string", {}, Quando, Nil},
    {u"DataNascimento", u"string", {}, Quando, Nil},
    {u"DataSuspensaoFim", u"string", {}, Quando, Nil},
    {u"DataSuspensaoInicio", u"string", {}, Quando, Nil},
    {u"DataValidadeGR", u"string", {}, Quando, Nil},
    {u"DataVencimentoHabilitacao", u"string", {}, Quando, Nil},
    {u"Email", u"string", {}, Quando, Nil},
    {u"Endereco", u"Endereco", {}, Quando, Nil},
    {u"Escolaridade", u"Escolaridade", {}, Quando, Nil},
    {u"EstadoCivil", u"EstadoCivil", {}, Quando, Nil},
    {u"EstadoRG", u"string", {}, Quando, Nil},
    {u"ListaContatos", u"MotoristaContato", {}, Quando, Nil, u"MotoristaContato"},
    {u"ListaDadosBancarios", u"DadosBancarios", {}, Quando, Nil, u"DadosBancarios"},
    {u"MotivoBloqueio", u"string", {}, Quando, Nil},
    {u"Nome", u"string", {}, Quando, Nil},
    {u"NumeroCartao", u"string", {}, Quando, Nil},
    {u"NumeroHabilitacao", u"string", {}, Quando, Nil},
    {u"NumeroPISPASEP", u"string", {}, Quando, Nil},
    {u"OrgaoEmissorRG", u"OrgaoEmissorRG", {}, Quando, Nil},
    {u"RG", u"string", {}, Quando, Nil},
    {u"Transportador", u"Empresa", nsEmbPessoas, Quando, Nil},
    {u"tipoMotorista", u"TipoMotorista", {}, Quando, SemNil},
};

// Two rows share each line, so the order reads left to right and then down: CPF, DataNascimento,
// Email, Nome, Telefone, TipoParentesco. Only the last is SemNil.
constexpr Membro kMotoristaContato[] = {
    {u"CPF", u"string", {}, Quando, Nil},      {u"DataNascimento", u"string", {}, Quando, Nil},
    {u"Email", u"string", {}, Quando, Nil},    {u"Nome", u"string", {}, Quando, Nil},
    {u"Telefone", u"string", {}, Quando, Nil}, {u"TipoParentesco", u"TipoParentesco", {}, Quando, SemNil},
};

// Arquivo is typed as a string, so file content or a reference to it has to travel as text.
// Veiculo carries these entries as a list, although this contract is registered under nsEmbCarga.
constexpr Membro kAnexo[] = {
    {u"Arquivo", u"string", {}, Quando, Nil},
    {u"Extensao", u"string", {}, Quando, Nil},
    {u"Nome", u"string", {}, Quando, Nil},
};

// DivisaoCapacidade is the one list here, and its long element name is written twice, as type and
// as sixth value; both must change together. The list accepts nil, which is distinct from a list
// with no entries.
constexpr Membro kModeloVeicular[] = {
    {u"CodigoAgrupamentoCarga", u"string", {}, Quando, Nil},
    {u"CodigoIntegracao", u"string", {}, Quando, Nil},
    {u"CodigoInterno", u"int", {}, Quando, SemNil},
    {u"Descricao", u"string", {}, Quando, Nil},
    {u"DivisaoCapacidade", u"DivisaoCapacidadeModeloVeicular", {}, Quando, Nil, u"DivisaoCapacidadeModeloVeicular"},
    {u"QuantidadeExtraExcedenteTolerado", u"decimal", {}, Quando, SemNil},
    {u"TipoModeloVeicular", u"TipoModeloVeicularCarga", {}, Quando, SemNil},
};

// Coluna and Piso are ints that accept nil, unlike Codigo, so a division without a position can be
// told apart from one at position 0. Replacing nil with 0 when reading would lose that difference.
constexpr Membro kDivisaoCapacidadeModeloVeicular[] = {
    {u"Capacidade", u"decimal", {}, Quando, SemNil},
    {u"Codigo", u"int", {}, Quando, SemNil},
    {u"Coluna", u"int", {}, Quando, Nil},
    {u"Descricao", u"string", {}, Quando, Nil},
    {u"Piso", u"int", {}, Quando, Nil},
    {u"UnidadeDeMedida", u"UnidadeDeMedida", {}, Quando, Nil},
};

// UnidadeMedida, without De, is a separate type taken from nsEnumeradores, while UnidadeDeMedida
// is this contract. The near-identical names are easily swapped when editing.
constexpr Membro kUnidadeDeMedida[] = {
    {u"Codigo", u"int", {}, Quando, SemNil},
    {u"Descricao", u"string", {}, Quando, Nil},
    {u"UnidadeMedida", u"UnidadeMedida", nsEnumeradores, Quando, SemNil},
};

// The namespace changes partway through the list: entries from Motorista onward use nsEmbCarga,
// those before it nsEmbFrota. That is why Motoristas in kVeiculo names nsEmbCarga explicitly while
// Reboques names nsEmbFrota. The array has to come after the member tables it uses, and a new
// table stays out of the group until it has a row here.
constexpr Contrato kContratos[] = {
    {u"Veiculo", nsEmbFrota, kVeiculo},
    {u"Equipamento", nsEmbFrota, kEquipamento},
    {u"Modelo", nsEmbFrota, kModelo},
    {u"Marca", nsEmbFrota, kMarca},
    {u"Proprietario", nsEmbFrota, kProprietario},
    {u"SegmentoVeiculo", nsEmbFrota, kSegmentoVeiculo},
    {u"TecnologiaRastreador", nsEmbFrota, kTecnologiaRastreador},
    {u"TipoComunicacaoRastreador", nsEmbFrota, kTipoComunicacaoRastreador},
    {u"Motorista", nsEmbCarga, kMotorista},
    {u"MotoristaContato", nsEmbCarga, kMotoristaContato},
    {u"Anexo", nsEmbCarga, kAnexo},
    {u"ModeloVeicular", nsEmbCarga, kModeloVeicular},
    {u"DivisaoCapacidadeModeloVeicular", nsEmbCarga, kDivisaoCapacidadeModeloVeicular},
    {u"UnidadeDeMedida", nsEmbCarga, kUnidadeDeMedida},
};

}  // namespace

// The tables above have internal linkage, so this function is how other source files reach them.
// It also lets the name kContratos be reused in the freight values file without a clash.
const Grupo& GrupoFrota()
{
    // Callers share this one immutable object, so repeated calls return the same address and need
    // no locking.
    static constexpr Grupo g{u"Frota, modelos veiculares e motoristas", kContratos};
    return g;
}

}  // namespace tavro::services::freight::contratos
