/*
 * Turns a list of field and value pairs into a keyed request for the PamCard web service, and the
 * reply into a list of keys and values with a result code. The path runs through getPamCard: Pares
 * drops the empty values and swaps each field for its text key, the web service object sends the
 * request, and the answer is copied into a new TReturnPamCard. The methods share only constant
 * tables indexed by enum ordinals, so enums and tables must change together. TReturnPamCard then
 * reads its stored list by position or formats it as text.
 */
#include "services/other/comunicacao_pamcard.h"

#include "platform/core/exceptions.h"
#include "services/other/ws_pamcard.h"

namespace tavro::services::pamcard {

namespace {

// Indexed by the ordinal of TContext, so a title must stand at its member's position. The array
// size rejects too many titles at compile time, but too few would leave null pointers at the end
// and a swapped pair would compile, unlike in the key table below, whose order is checked.
const char* const kContextTitles[kContextos] = {
    "FindCard",          "FindFavored",           "FindRNTRC",  "FindFleet",
    "InsertCardFreight", "InsertFreightContract", "CancelTrip", "CloseFreightContract",
};

// Ties a field to the key sent for it. The member is stored beside its key, although lookup goes
// by position alone, so that EmOrdem can prove at compile time that row and ordinal agree. Keys
// need not be unique: fCartaoNum and fCartaoNumero both give "viagem.cartao.numero", so a key
// cannot be traced back to a single member, and a caller that fills both sends that key twice.
struct TChave {
    TFields campo;
    const char* chave;
};

// One row per member, in ordinal order.
constexpr TChave kChaves[] = {
    {fContratanteDocNum, "viagem.contratante.documento.numero"},
    {fUnidadeDocTipo, "viagem.unidade.documento.tipo"},
    {fUnidadeDocNum, "viagem.unidade.documento.numero"},
    {fCartaoNum, "viagem.cartao.numero"},
    {fFavorecidoDocNum, "viagem.favorecido.documento.numero"},
    {fFavorecidoDocTipo, "viagem.favorecido.documento.tipo"},
    {fFavorecido2DocNum, "viagem.favorecido2.documento.numero"},
    {fFavorecido2DocTipo, "viagem.favorecido2.documento.tipo"},
    {fObterCartao, "viagem.obter.cartao"},
    {fObterConta, "viagem.obter.conta"},
    {fFavorecidoDocQtde, "viagem.favorecido.documento.qtde"},
    {fFavorecidoDoc1Tipo, "viagem.favorecido.documento1.tipo"},
    {fFavorecidoDoc1Num, "viagem.favorecido.documento1.numero"},
    {fFavorecidoDoc2Tipo, "viagem.favorecido.documento2.tipo"},
    {fFavorecidoDoc2Num, "viagem.favorecido.documento2.numero"},
    {fVeiculoQtde, "viagem.veiculo.qtde"},
    {fVeiculo1Placa, "viagem.veiculo1.placa"},
    {fVeiculo2Placa, "viagem.veiculo2.placa"},
    {fVeiculo3Placa, "viagem.veiculo3.placa"},
    {fVeiculo4Placa, "viagem.veiculo4.placa"},
    {fCartaoNumero, "viagem.cartao.numero"},
    {fCartaoNumerocontrole, "viagem.cartao.numero.controle"},
    {fCartaoPortadorDocTipo, "viagem.cartao.portador.documento.tipo"},
    {fCartaoPortadorDocNum, "viagem.cartao.portador.documento.numero"},
    {fCartaoPortadorRg, "viagem.cartao.portador.rg"},
    {fCartaoPortadorUfrg, "viagem.cartao.portador.uf.rg"},
    {fCartaoPortadorRgEmissorId, "viagem.cartao.portador.rg.emissor.id"},
    {fCartaoPortadorRgEmissaoData, "viagem.cartao.portador.rg.emissao.data"},
    {fCartaoPortadorRntrc, "viagem.cartao.portador.rntrc"},
    {fCartaoPortadorNome, "viagem.cartao.portador.nome"},
    {fCartaoPortadorDataNasc, "viagem.cartao.portador.data.nascimento"},
    {fCartaoPortadorNacionalidadeId, "viagem.cartao.portador.nacionalidade.id"},
    {fCartaoPortadorNaturalidadeIbge, "viagem.cartao.portador.naturalidade.ibge"},
    {fCartaoPortadorSexo, "viagem.cartao.portador.sexo"},
    {fCartaoPortadorEndLogradouro, "viagem.cartao.portador.endereco.logradouro"},
    {fCartaoPortadorEndNum, "viagem.cartao.portador.endereco.numero"},
    {fCartaoPortadorEndCocomplemento, "viagem.cartao.portador.endereco.complemento"},
    {fCartaoPortadorEndBairro, "viagem.cartao.portador.endereco.bairro"},
    {fCartaoPortadorEndCidade, "viagem.cartao.portador.endereco.cidade"},
    {fCartaoPortadorEndUf, "viagem.cartao.portador.endereco.uf"},
    {fCartaoPortadorEndPais, "viagem.cartao.portador.endereco.pais"},
    {fCartaoPortadorEndCep, "viagem.cartao.portador.endereco.cep"},
    {fCartaoPortadorEndPropTipoId, "viagem.cartao.portador.endereco.propriedade.tipo.id"},
    {fCartaoPortadorEndResideDesde, "viagem.cartao.portador.endereco.reside.desde"},
    {fCartaoPortadorTelFoneDdd, "viagem.cartao.portador.telefone.ddd"},
    {fCartaoPortadorTelFoneNum, "viagem.cartao.portador.telefone.numero"},
    {fCartaoPortadorCelOperadoraId, "viagem.cartao.portador.celular.operadora.id"},
    {fCartaoPortadorCelDdd, "viagem.cartao.portador.celular.ddd"},
    {fCartaoPortadorCelNumero, "viagem.cartao.portador.celular.numero"},
    {fCartaoPortadorEmail, "viagem.cartao.portador.email"},
    {fCartaoEmpresaNome, "viagem.cartao.empresa.nome"},
    {fCartaoEmpresaCnpj, "viagem.cartao.empresa.cnpj"},
    {fCartaoEmpresaRntrc, "viagem.cartao.empresa.rntrc"},
    {fFavorecidoQtde, "viagem.favorecido.qtde"},
    {fFavorecido1Tipo, "viagem.favorecido1.tipo"},
    {fFavorecido1Nome, "viagem.favorecido1.nome"},
    {fFavorecido1DataNasc, "viagem.favorecido1.data.nascimento"},
    {fFavorecido1EndLogradouro, "viagem.favorecido1.endereco.logradouro"},
    {fFavorecido1EndNum, "viagem.favorecido1.endereco.numero"},
    {fFavorecido1EndBairro, "viagem.favorecido1.endereco.bairro"},
    {fFavorecido1EndComplemento, "viagem.favorecido1.endereco.complemento"},
    {fFavorecido1EndCep, "viagem.favorecido1.endereco.cep"},
    {fFavorecido1TelDdd, "viagem.favorecido1.telefone.ddd"},
    {fFavorecido1TelNum, "viagem.favorecido1.telefone.numero"},
    {fFavorecido1MeioPag, "viagem.favorecido1.meio.pagamento"},
    {fFavorecido1Cartao, "viagem.favorecido1.cartao.numero"},
    {fFavorecido1EmpresaNome, "viagem.favorecido1.empresa.nome"},
    {fFavorecido1EmpresaCnpj, "viagem.favorecido1.empresa.cnpj"},
    {fFavorecido1EmpresaRntrc, "viagem.favorecido1.empresa.rntrc"},
    {fFavorecido1DocTipo, "viagem.favorecido1.documento1.tipo"},
    {fFavorecido1DocQtde, "viagem.favorecido1.documento.qtde"},
    {fFavorecido1Doc1Num, "viagem.favorecido1.documento1.numero"},
    {fContratoNum, "viagem.contrato.numero"},
    {fIdCliente, "viagem.id.cliente"},
    {fDataPartida, "viagem.data.partida"},
    {fDataTermino, "viagem.data.termino"},
    {fVeiculo1Rntrc, "viagem.veiculo1.rntrc"},
    {fVeiculo2Rntrc, "viagem.veiculo2.rntrc"},
    {fVeiculo3Rntrc, "viagem.veiculo3.rntrc"},
    {fVeiculo4Rntrc, "viagem.veiculo4.rntrc"},
    {fDistanciaKm, "viagem.distancia.km"},
    {fCargaTipo, "viagem.carga.tipo"},
    {fCargaNatureza, "viagem.carga.natureza"},
    {fCargaPeso, "viagem.carga.peso"},
    {FCargaPerfil, "viagem.carga.perfil.id"},
    {fDocumentoQtde, "viagem.documento.qtde"},
    {fDoc1Tipo, "viagem.documento1.tipo"},
    {fDoc1Num, "viagem.documento1.numero"},
    {fDoc1Serie, "viagem.documento1.serie"},
    {fDoc1Qtde, "viagem.documento1.quantidade"},
    {fDoc1Especie, "viagem.documento1.especie"},
    {fDoc1Cubagem, "viagem.documento1.cubagem"},
    {fDoc1Natureza, "viagem.documento1.natureza"},
    {fDoc1Peso, "viagem.documento1.peso"},
    {fDoc1MercadoriaValor, "viagem.documento1.mercadoria.valor"},
    {fDoc1PessoaFiscalQtde, "viagem.documento1.pessoafiscal.qtde"},
    {fDoc1PessoaFiscal1tipo, "viagem.documento1.pessoafiscal1.tipo"},
    {fDoc1PessoaFiscal1Doctipo, "viagem.documento1.pessoafiscal1.documento.tipo"},
    {fDoc1PessoaFiscal1DocNum, "viagem.documento1.pessoafiscal1.documento.numero"},
    {fDoc1PessoaFiscal1nome, "viagem.documento1.pessoafiscal1.nome"},
    {fDoc1PessoaFiscal1EndLogradouro, "viagem.documento1.pessoafiscal1.endereco.logradouro"},
    {fDoc1PessoaFiscal1EndNum, "viagem.documento1.pessoafiscal1.endereco.numero"},
    {fDoc1PessoaFiscal1EndComplemento, "viagem.documento1.pessoafiscal1.endereco.complemento"},
    {fDoc1PessoaFiscal1EndBairro, "viagem.documento1.pessoafiscal1.endereco.bairro"},
    {fDoc1PessoaFiscal1EndCidadeIbge, "viagem.documento1.pessoafiscal1.endereco.cidade.ibge"},
    {fDoc1PessoaFiscal1EndCep, "viagem.documento1.pessoafiscal1.endereco.cep"},
    {fDoc2Tipo, "viagem.documento2.tipo"},
    {fDoc2Num, "viagem.documento2.numero"},
    {fDoc2Serie, "viagem.documento2.serie"},
    {fDoc2Qtde, "viagem.documento2.quantidade"},
    {fDoc2Especie, "viagem.documento2.especie"},
    {fDoc2Cubagem, "viagem.documento2.cubagem"},
    {fDoc2Natureza, "viagem.documento2.natureza"},
    {fDoc2Peso, "viagem.documento2.peso"},
    {fDoc2MercadoriaValor, "viagem.documento2.mercadoria.valor"},
    {fDoc2PessoaFiscalQtde, "viagem.documento2.pessoafiscal.qtde"},
    {fDoc2PessoaFiscal1tipo, "viagem.documento2.pessoafiscal1.tipo"},
    {fDoc2PessoaFiscal1Doctipo, "viagem.documento2.pessoafiscal1.documento.tipo"},
    {fDoc2PessoaFiscal1DocNum, "viagem.documento2.pessoafiscal1.documento.numero"},
    {fDoc2PessoaFiscal1nome, "viagem.documento2.pessoafiscal1.nome"},
    {fDoc2PessoaFiscal1EndLogradouro, "viagem.documento2.pessoafiscal1.endereco.logradouro"},
    {fDoc2PessoaFiscal1EndNum, "viagem.documento2.pessoafiscal1.endereco.numero"},
    {fDoc2PessoaFiscal1EndComplemento, "viagem.documento2.pessoafiscal1.endereco.complemento"},
    {fDoc2PessoaFiscal1EndBairro, "viagem.documento2.pessoafiscal1.endereco.bairro"},
    {fDoc2PessoaFiscal1EndCidadeIbge, "viagem.documento2.pessoafiscal1.endereco.cidade.ibge"},
    {fDoc2PessoaFiscal1EndCep, "viagem.documento2.pessoafiscal1.endereco.cep"},
    {fDoc2PessoaFiscal2tipo, "viagem.documento2.pessoafiscal2.tipo"},
    {fDoc2PessoaFiscal2Doctipo, "viagem.documento2.pessoafiscal2.documento.tipo"},
    {fDoc2PessoaFiscal2DocNum, "viagem.documento2.pessoafiscal2.documento.numero"},
    {fDoc2PessoaFiscal2nome, "viagem.documento2.pessoafiscal2.nome"},
    {fDoc2PessoaFiscal2EndLogradouro, "viagem.documento2.pessoafiscal2.endereco.logradouro"},
    {fDoc2PessoaFiscal2EndNum, "viagem.documento2.pessoafiscal2.endereco.numero"},
    {fDoc2PessoaFiscal2EndComplemento, "viagem.documento2.pessoafiscal2.endereco.complemento"},
    {fDoc2PessoaFiscal2EndBairro, "viagem.documento2.pessoafiscal2.endereco.bairro"},
    {fDoc2PessoaFiscal2EndCidadeIbge, "viagem.documento2.pessoafiscal2.endereco.cidade.ibge"},
    {fDoc2PessoaFiscal2EndCep, "viagem.documento2.pessoafiscal2.endereco.cep"},
    {fDoc3Tipo, "viagem.documento3.tipo"},
    {fDoc3Num, "viagem.documento3.numero"},
    {fDoc3Serie, "viagem.documento3.serie"},
    {fDoc3Qtde, "viagem.documento3.quantidade"},
    {fDoc3Especie, "viagem.documento3.especie"},
    {fDoc3Cubagem, "viagem.documento3.cubagem"},
    {fDoc3Natureza, "viagem.documento3.natureza"},
    {fDoc3Peso, "viagem.documento3.peso"},
    {fDoc3MercadoriaValor, "viagem.documento3.mercadoria.valor"},
    {fDoc3PessoaFiscalQtde, "viagem.documento3.pessoafiscal.qtde"},
    {fDoc3PessoaFiscal1tipo, "viagem.documento3.pessoafiscal1.tipo"},
    {fDoc3PessoaFiscal1Doctipo, "viagem.documento3.pessoafiscal1.documento.tipo"},
    {fDoc3PessoaFiscal1DocNum, "viagem.documento3.pessoafiscal1.documento.numero"},
    {fDoc3PessoaFiscal1nome, "viagem.documento3.pessoafiscal1.nome"},
    {fDoc3PessoaFiscal1EndLogradouro, "viagem.documento3.pessoafiscal1.endereco.logradouro"},
    {fDoc3PessoaFiscal1EndNum, "viagem.documento3.pessoafiscal1.endereco.numero"},
    {fDoc3PessoaFiscal1EndComplemento, "viagem.documento3.pessoafiscal1.endereco.complemento"},
    {fDoc3PessoaFiscal1EndBairro, "viagem.documento3.pessoafiscal1.endereco.bairro"},
    {fDoc3PessoaFiscal1EndCidadeIbge, "viagem.documento3.pessoafiscal1.endereco.cidade.ibge"},
    {fDoc3PessoaFiscal1EndCep, "viagem.documento3.pessoafiscal1.endereco.cep"},
    {fDoc3PessoaFiscal2tipo, "viagem.documento3.pessoafiscal2.tipo"},
    {fDoc3PessoaFiscal2Doctipo, "viagem.documento3.pessoafiscal2.documento.tipo"},
    {fDoc3PessoaFiscal2DocNum, "viagem.documento3.pessoafiscal2.documento.numero"},
    {fDoc3PessoaFiscal2nome, "viagem.documento3.pessoafiscal2.nome"},
    {fDoc3PessoaFiscal2EndLogradouro, "viagem.documento3.pessoafiscal2.endereco.logradouro"},
    {fDoc3PessoaFiscal2EndNum, "viagem.documento3.pessoafiscal2.endereco.numero"},
    {fDoc3PessoaFiscal2EndComplemento, "viagem.documento3.pessoafiscal2.endereco.complemento"},
    {fDoc3PessoaFiscal2EndBairro, "viagem.documento3.pessoafiscal2.endereco.bairro"},
    {fDoc3PessoaFiscal2EndCidadeIbge, "viagem.documento3.pessoafiscal2.endereco.cidade.ibge"},
    {fDoc3PessoaFiscal2EndCep, "viagem.documento3.pessoafiscal2.endereco.cep"},
    {fDoc4Tipo, "viagem.documento4.tipo"},
    {fDoc4Num, "viagem.documento4.numero"},
    {fDoc4Serie, "viagem.documento4.serie"},
    {fDoc4Qtde, "viagem.documento4.quantidade"},
    {fDoc4Especie, "viagem.documento4.especie"},
    {fDoc4Cubagem, "viagem.documento4.cubagem"},
    {fDoc4Natureza, "viagem.documento4.natureza"},
    {fDoc4Peso, "viagem.documento4.peso"},
    {fDoc4MercadoriaValor, "viagem.documento4.mercadoria.valor"},
    {fDoc4PessoaFiscalQtde, "viagem.documento4.pessoafiscal.qtde"},
    {fDoc4PessoaFiscal1tipo, "viagem.documento4.pessoafiscal1.tipo"},
    {fDoc4PessoaFiscal1Doctipo, "viagem.documento4.pessoafiscal1.documento.tipo"},
    {fDoc4PessoaFiscal1DocNum, "viagem.documento4.pessoafiscal1.documento.numero"},
    {fDoc4PessoaFiscal1nome, "viagem.documento4.pessoafiscal1.nome"},
    {fDoc4PessoaFiscal1EndLogradouro, "viagem.documento4.pessoafiscal1.endereco.logradouro"},
    {fDoc4PessoaFiscal1EndNum, "viagem.documento4.pessoafiscal1.endereco.numero"},
    {fDoc4PessoaFiscal1EndComplemento, "viagem.documento4.pessoafiscal1.endereco.complemento"},
    {fDoc4PessoaFiscal1EndBairro, "viagem.documento4.pessoafiscal1.endereco.bairro"},
    {fDoc4PessoaFiscal1EndCidadeIbge, "viagem.documento4.pessoafiscal1.endereco.cidade.ibge"},
    {fDoc4PessoaFiscal1EndCep, "viagem.documento4.pessoafiscal1.endereco.cep"},
    {fDoc4PessoaFiscal2tipo, "viagem.documento4.pessoafiscal2.tipo"},
    {fDoc4PessoaFiscal2Doctipo, "viagem.documento4.pessoafiscal2.documento.tipo"},
    {fDoc4PessoaFiscal2DocNum, "viagem.documento4.pessoafiscal2.documento.numero"},
    {fDoc4PessoaFiscal2nome, "viagem.documento4.pessoafiscal2.nome"},
    {fDoc4PessoaFiscal2EndLogradouro, "viagem.documento4.pessoafiscal2.endereco.logradouro"},
    {fDoc4PessoaFiscal2EndNum, "viagem.documento4.pessoafiscal2.endereco.numero"},
    {fDoc4PessoaFiscal2EndComplemento, "viagem.documento4.pessoafiscal2.endereco.complemento"},
    {fDoc4PessoaFiscal2EndBairro, "viagem.documento4.pessoafiscal2.endereco.bairro"},
    {fDoc4PessoaFiscal2EndCidadeIbge, "viagem.documento4.pessoafiscal2.endereco.cidade.ibge"},
    {fDoc4PessoaFiscal2EndCep, "viagem.documento4.pessoafiscal2.endereco.cep"},
    {fRotaId, "viagem.rota.id"},
    {fRotaNome, "viagem.rota.nome"},
    {fOrigemCidadeIbge, "viagem.origem.cidade.ibge"},
    {fOrigemCidadeLatitude, "viagem.origem.cidade.latitude"},
    {fOrigemCidadeLongitude, "viagem.origem.cidade.longitude"},
    {fOrigemCidadeCep, "viagem.origem.cidade.cep"},
    {fDestinoCidadeIbge, "viagem.destino.cidade.ibge"},
    {fDestinoCidadeLatitude, "viagem.destino.cidade.latitude"},
    {fDestinoCidadeLongitude, "viagem.destino.cidade.longitude"},
    {fDestinoCidadeCep, "viagem.destino.cidade.cep"},
    {fPontoQtde, "viagem.ponto.qtde"},
    {fPonto1PaisNome, "viagem.ponto1.pais.nome"},
    {fObterUf, "viagem.obter.uf"},
    {fVeiculoCategoria, "viagem.veiculo.categoria"},
    {fPedagioCartaoNum, "viagem.pedagio.cartao.numero"},
    {fPedagioIdaVolta, "viagem.pedagio.idavolta"},
    {fPedagioObterPraca, "viagem.pedagio.obter.praca"},
    {fPedagioRoteirizar, "viagem.pedagio.roteirizar"},
    {fPedagioSolucaoId, "viagem.pedagio.solucao.id"},
    {fPostoQtde, "viagem.posto.qtde"},
    {fPosto1DocNum, "viagem.posto1.documento.numero"},
    {fFreteValorBruto, "viagem.frete.valor.bruto"},
    {fFreteItemQtde, "viagem.frete.item.qtde"},
    {fFreteItem1Tipo, "viagem.frete.item1.tipo"},
    {fFreteItem1TarifaQtde, "viagem.frete.item1.tarifa.quantidade"},
    {fFreteItem1Valor, "viagem.frete.item1.valor"},
    {fParcelaQtde, "viagem.parcela.qtde"},
    {fFarcela1Data, "viagem.parcela1.data"},
    {fFarcela1EfetivacaoTipo, "viagem.parcela1.efetivacao.tipo"},
    {fFarcela1FavorecidoId, "viagem.parcela1.favorecido.id"},
    {fFarcela1NumCliente, "viagem.parcela1.numero.cliente"},
    {fFarcela1StatusId, "viagem.parcela1.status.id"},
    {fFarcela1Tipo, "viagem.parcela1.tipo"},
    {fFarcela1Valor, "viagem.parcela1.valor"},
    {fCargaValorUnitario, "viagem.carga.valorunitario"},
    {fDiferencafreteCredito, "viagem.diferencafrete.credito"},
    {fDiferencafreteDebito, "viagem.diferencafrete.debito"},
    {fDiferencafreteTarifaMotorista, "viagem.diferencafrete.tarifamotorista"},
    {fComprovacaoObs, "viagem.comprovacao.observacao"},
    {fFreteItem2Tipo, "viagem.frete.item2.tipo"},
    {fFreteItem2TarifaQtde, "viagem.frete.item2.tarifa.quantidade"},
    {fFreteItem2Valor, "viagem.frete.item2.valor"},
    {fDoc1PessoaFiscal2tipo, "viagem.documento1.pessoafiscal2.tipo"},
    {fDoc1PessoaFiscal2Doctipo, "viagem.documento1.pessoafiscal2.documento.tipo"},
    {fDoc1PessoaFiscal2DocNum, "viagem.documento1.pessoafiscal2.documento.numero"},
    {fDoc1PessoaFiscal2nome, "viagem.documento1.pessoafiscal2.nome"},
    {fDoc1PessoaFiscal2EndLogradouro, "viagem.documento1.pessoafiscal2.endereco.logradouro"},
    {fDoc1PessoaFiscal2EndNum, "viagem.documento1.pessoafiscal2.endereco.numero"},
    {fDoc1PessoaFiscal2EndComplemento, "viagem.documento1.pessoafiscal2.endereco.complemento"},
    {fDoc1PessoaFiscal2EndBairro, "viagem.documento1.pessoafiscal2.endereco.bairro"},
    {fDoc1PessoaFiscal2EndCidadeIbge, "viagem.documento1.pessoafiscal2.endereco.cidade.ibge"},
    {fDoc1PessoaFiscal2EndCep, "viagem.documento1.pessoafiscal2.endereco.cep"},
    {fFarcela1SubTipo, "viagem.parcela1.subtipo"},
    {fFarcela2Data, "viagem.parcela2.data"},
    {fFarcela2EfetivacaoTipo, "viagem.parcela2.efetivacao.tipo"},
    {fFarcela2FavorecidoId, "viagem.parcela2.favorecido.id"},
    {fFarcela2NumCliente, "viagem.parcela2.numero.cliente"},
    {fFarcela2StatusId, "viagem.parcela2.status.id"},
    {fFarcela2Tipo, "viagem.parcela2.tipo"},
    {fFarcela2Valor, "viagem.parcela2.valor"},
    {fFarcela2SubTipo, "viagem.parcela2.subtipo"},
    {fPedagioTagEmissorId, "viagem.pedagio.tag.emissor.id"},
    {fVeicAltoDesempIndicador, "viagem.veiculo.altodesempenho.indicador"},
    {fCargaDestinComercialIndicador, "viagem.carga.destinacaocomercial.indicador"},
    {fRetornoFreteIndicador, "viagem.retorno.frete.indicador"},
    {fRetornoCep, "viagem.retorno.cep"},
    {fRetornoDistanciaKm, "viagem.retorno.distancia.km"},
    {fCiotEmissorClienteDocTipo, "viagem.ciot.emissor.cliente.documento.tipo"},
    {fCiotEmissorClienteDocNum, "viagem.ciot.emissor.cliente.documento.numero"},
    {fCiotEmissorClienteNome, "viagem.ciot.emissor.cliente.nome"},
    {fCiotEmissorClienteRntrc, "viagem.ciot.emissor.cliente.rntrc"},
    {fContratacaoTipo, "viagem.contratacao.tipo"},
    {fPedagioRoteirizarTipo, "viagem.pedagio.roteirizar.tipo"},
    {fId, "viagem.id"},
    {fAnttCiotNum, "viagem.antt.ciot.numero"},
    {fAnttCancelamentoMotivo, "viagem.antt.cancelamento.motivo"},
    {fFreteItemTipo, "viagem.frete.item%s.tipo"},
    {fFreteItemValor, "viagem.frete.item%s.valor"},
};
// Catches a member added without a row, or a row without a member, provided kCampos is kept equal
// to the number of members. It also guarantees that the loop in EmOrdem stays inside the table.
static_assert(std::size(kChaves) == kCampos);

// Compares each row's member with the row's index. Row 0 holds fContratanteDocNum, which must
// therefore have ordinal 0, and row 3 holds fCartaoNum, which must have ordinal 3. A row that is
// moved, repeated or inserted in the wrong place makes some index differ and gives false. It is
// constexpr because its only use is the assertion below, so it costs nothing at run time.
constexpr bool EmOrdem()
{
    for (int i = 0; i < kCampos; ++i)
        if (kChaves[i].campo != i)
            return false;
    return true;
}
// Without this check a misplaced row would still compile, and fieldsTitle would send values under
// another field's key. To add a field, put its member and its row at the same position in both
// lists.
static_assert(EmOrdem(), "the key table follows the members' order");

}  // namespace

// Gives the name that getPamCard passes to NovoRequest as the request's context. The ordinal is
// used as an index without a range check, so the argument must be a real member of TContext and
// not a number cast to it.
QString TTComunicacaoPamCard::contextTitle(TContext context)
{
    return QString::fromLatin1(kContextTitles[context]);
}

// Looks the key up directly by ordinal, which the two compile-time checks on the table make valid
// for every member. For example, fRotaId gives "viagem.rota.id". The keys of fFreteItemTipo and
// fFreteItemValor come back with their "%s" still in place; Pares puts the item number there, so
// other callers must fill it themselves. A number cast to TFields from outside the table would
// read past its end.
QString TTComunicacaoPamCard::fieldsTitle(TFields field)
{
    return QString::fromLatin1(kChaves[field].chave);
}

// Lists the fields that belong to a context, for callers that build their pairs from it.
// getPamCard does not consult this list: it sends whatever pairs it is given and does not report a
// listed field that is absent.
AFields TTComunicacaoPamCard::getFields(TContext context)
{
    if (context == cFinCard)
        return {fContratanteDocNum, fUnidadeDocTipo, fUnidadeDocNum, fCartaoNum};
    // An empty list here means that no fields are listed for the context, not that the context
    // takes none; its pairs can still be passed to getPamCard.
    return {};
}

// Converts the caller's pairs to key and value texts in the same order, leaving out those without
// a value. Repeated fields are kept as separate entries, neither merged nor overwritten. Freight
// items are numbered on the way: the pairs fFreteItemTipo "1", fFreteItemValor "100.00",
// fFreteItemTipo "2", fFreteItemValor "50.00" become viagem.frete.item1.tipo,
// viagem.frete.item1.valor, viagem.frete.item2.tipo and viagem.frete.item2.valor. The item count
// itself is not added, so the caller has to supply fFreteItemQtde.
std::vector<std::pair<QString, QString>> TTComunicacaoPamCard::Pares(const ARFields& pairs)
{
    std::vector<std::pair<QString, QString>> pares;
    // Number of the current freight item. It starts again at 0 in each call, so all the items of
    // one request must be in the same list.
    int item = 0;
    for (const RFields& p : pairs) {
        // Only a text of length zero is dropped; a value made of blanks is still sent, since
        // nothing is trimmed here. The test comes before the counting, so a type without a value
        // does not use up an item number.
        if (p.value.isEmpty())
            continue;
        // A type opens a new item, and the values after it take the same number until the next
        // type. The caller must therefore give each item's type before its value.
        if (p.field == fFreteItemTipo)
            ++item;
        QString chave = fieldsTitle(p.field);
        // Limited to the two numbered keys. Fields such as fFreteItem1Tipo carry their number in
        // the table and do not move the counter, so mixing them with fFreteItemTipo in one list
        // can produce "viagem.frete.item1.tipo" twice.
        if (p.field == fFreteItemTipo || p.field == fFreteItemValor)
            chave.replace(QStringLiteral("%s"), QString::number(item));
        pares.emplace_back(chave, p.value);
    }
    return pares;
}

// Makes one complete exchange with the service: builds the request, sends it, copies the answer
// and reads the result code from its first entry. The caller owns the returned object. Errors
// raised while building or sending are not caught here and pass to the caller, and a first entry
// that is not an integer raises an Exception of its own. A result code that reports a refusal is
// not an error at this level, so the caller must look at codigoResultado.
std::unique_ptr<TReturnPamCard> TTComunicacaoPamCard::getPamCard(TContext context, const ARFields& pairs)
{
    const std::unique_ptr<services::requestTO> request = services::NovoRequest(contextTitle(context), Pares(pairs));
    // A new service object is made for each call and released on return, so no connection object
    // is shared between calls here.
    const std::unique_ptr<services::WSTransacional> ws = services::CreateWSTransacional();
    const services::responseTO resposta = ws->execute(*request);
    auto r = std::make_unique<TReturnPamCard>();
    // Copies every entry, in the order received, since valor finds entries by position. A null
    // entry becomes a pair of empty texts instead of being skipped; skipping it would move all
    // later entries down by one. The texts are stored as they came, without trimming.
    for (const auto& f : resposta)
        r->Return.push_back(
            {f ? f->GetString(services::kFieldKey) : QString(), f ? f->GetString(services::kFieldValue) : QString()});
    // An answer with no entries raises nothing: codigoResultado is not assigned and Return stays
    // empty. A caller that must tell this case from a real result should test Return as well as
    // the code.
    if (!r->Return.empty()) {
        bool ok = false;
        // The code is taken from the first entry by position, and its key is not compared with any
        // name. Trimming applies to this copy only, so " 12 " is read as 12 while valor(0) still
        // returns the text with its blanks.
        const QString primeiro = r->Return.front().valor.trimmed();
        // The flag is needed because toInt answers 0 on failure, which would look like a real code
        // 0. Failure covers an empty text, letters, a decimal such as "1.5" and a number beyond
        // the range of int.
        r->codigoResultado = primeiro.toInt(&ok);
        // Throwing here also frees the partly filled result, so the caller never sees entries
        // without a valid code. The message quotes at most the first 40 characters of the value,
        // which keeps it short when the service answers with a long text.
        if (!ok)
            throw Exception(
                QStringLiteral("Resposta do serviço PamCard inválida: o código de resultado \"%1\" não é um número inteiro.")
                    .arg(primeiro.left(40)));
    }
    return r;
}

// Formats the whole answer for display or logging, one "key - value" entry after another. The
// entries are not filtered, so any data the service returned appears in the text.
QString TReturnPamCard::toString() const
{
    QString s;
    // The carriage return comes before each entry, not between them, and no line feed follows. Two
    // entries a=0 and b=OK give a return, "a - 0", a return and "b - OK", so the text starts with
    // a return unless the list is empty.
    for (const TRecResposta& p : Return)
        s += QChar(13) + p.codigo + QStringLiteral(" - ") + p.valor;
    return s;
}

// Swaps the decimal and thousands marks between Brazilian and English notation: "1.234,56" becomes
// "1,234.56", and a second call restores the original. The swap is blind to meaning: every comma
// and point is exchanged, even in a text that is not a number, and nothing is rounded or checked.
QString TReturnPamCard::TrocaVirgPPto(const QString& Valor)
{
    // Works on a copy, so the caller's text is unchanged.
    QString s = Valor;
    // Each character is looked at once and changed at most once. Replacing all commas first and
    // all points afterwards would turn the new points back into commas, and "1.234,56" would end
    // as "1,234,56".
    for (QChar& c : s) {
        if (c == u',')
            c = u'.';
        else if (c == u'.')
            c = u',';
    }
    return s;
}

// Names the answer key that holds the status description for a context; it returns the key, not
// the description itself. Contexts other than cFinCard have no such key here and give an empty
// text, which a caller should test before searching Return for it.
QString TReturnPamCard::status(TContext context)
{
    return context == cFinCard ? QStringLiteral("viagem.cartao.status.descricao") : QString();
}

// Reads an entry's value by its position, counted from 0; position 0 is the entry from which
// getPamCard took the result code. A negative position, or one at or past the end, gives an empty
// text instead of failing. The same answer comes back for an entry whose value is empty, so the
// size of Return is the only way to tell the two apart.
QString TReturnPamCard::valor(int posicao) const
{
    // The lower bound is tested before the cast to size_t, where a negative position would turn
    // into a huge index.
    return posicao >= 0 && posicao < int(Return.size()) ? Return[size_t(posicao)].valor : QString();
}

}  // namespace tavro::services::pamcard
