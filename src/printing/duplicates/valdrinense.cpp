// Valdrinense's duplicate: 36 lines of text, one per title of the note and, for a note without
// titles, one per instalment of its order's payment condition (numbered with the note number and
// valued at the note's total). The titles are not marked.

#include "printing/duplicates/duplicatas.h"

#include "host/screens/nota_faturada.h"

namespace {

using namespace tavro::printing::duplicatas;
using C = Conteudo;

const std::vector<LinhaTexto> kLinhas = {
    {7, {{98, C::Data, "data_emissao"}}},
    {11,
     {{35, C::Nota, "nota_saida"}, {17, C::Valor, "valor"}, {17, C::Texto, "numero_titulo"}, {13, C::Data, "data_vencimento"}}},
    {16, {{39, C::Texto, "razao_social"}}},
    {17, {{39, C::Ajustado, "endereco", 66}, {10, C::Texto, "BAIRRO"}}},
    {18, {{39, C::Ajustado, "descricao", 62}, {3, C::Texto, "uf"}, {8, C::Texto, "cep"}}},
    {19, {{39, C::Texto, "descricao"}, {0, C::Literal, " - "}, {0, C::Texto, "uf"}}},
    {20, {{39, C::Texto, "cgc"}, {44, C::Texto, "inscricao_estadual"}}},
    {22, {{39, C::Extenso1}}},
    {23, {{39, C::Extenso2}}},
    {24, {{39, C::Extenso3}}},
};

// The titles of kind 'CA' of the selected notes and the instalments of the notes without titles.
const QStringList kDuplicatas = {
    "select * from (",
    "  select tit.sequencial_titulo_receber, tit.data_emissao, tit.numero_titulo, tit.valor, tit.desconto,",
    "         to_char(tit.data_desconto, 'DD/MM/YYYY') data_desconto,",
    "         case when c.impressao_vencimento_fat = 'O' then tit.data_vencimento_original",
    "              else tit.data_vencimento end data_vencimento,",
    "         nf.sequencial_nota_saida, nf.nota_saida, cli.razao_social,",
    "         concat_ws(' ', cli.endereco, cli.numero) endereco, cli.cep, cli.cgc, cli.inscricao_estadual,",
    "         cli.bairro, coalesce(cid.descricao, cli.cidade) descricao, coalesce(cid.uf, cli.uf) uf, 'titulo' tipo",
    "    from tavro_mat.nota_saida nf",
    "    join tavro_fin.relacionamento_titulo_receber rel",
    "      on coalesce(rel.sequencial_nota_saida, nf.sequencial_nota_saida) = nf.sequencial_nota_saida",
    "     and coalesce(rel.sequencial_pedido, nf.sequencial_pedido) = nf.sequencial_pedido",
    "    join tavro_fin.titulo_receber tit on tit.sequencial_titulo_receber = rel.sequencial_titulo_receber",
    "    join tavro_ven.pedido ped on ped.sequencial_pedido = rel.sequencial_pedido",
    "    join tavro_fin.especie_cobranca e on e.codigo_especie_cobranca = ped.codigo_especie_cobranca",
    "    join tavro_fin.cliente cli on cli.codigo_cliente = nf.codigo_cliente",
    "    left join tavro_fin.cep cep on cep.cep = cli.cep",
    "    left join tavro_fin.cidade cid on cid.id_cidade = cep.codigo_cidade",
    "    left join tavro.config_tavro c on true",
    "   where e.tipo = 'CA'",
    "  union all",
    "  select 0 sequencial_titulo_receber, nf.data_emissao, nf.nota_saida::text numero_titulo, nf.valor_total valor,",
    "         nf.desconto, '' data_desconto, nf.data_emissao + cast(pc.quantidade_dias as integer) data_vencimento,",
    "         nf.sequencial_nota_saida, nf.nota_saida, cli.razao_social,",
    "         concat_ws(' ', cli.endereco, cli.numero) endereco, cli.cep, cli.cgc, cli.inscricao_estadual,",
    "         cli.bairro, cli.cidade descricao, cli.uf, 'nota_fiscal' tipo",
    "    from tavro_mat.nota_saida nf",
    "    join tavro_ven.pedido p on p.sequencial_pedido = nf.sequencial_pedido",
    "    join tavro_ven.condicao_pagamento cp on cp.codigo_condicao_pagamento = p.codigo_condicao_pagamento",
    "    join tavro_ven.parcela_condicao pc on pc.codigo_condicao_pagamento = cp.codigo_condicao_pagamento",
    "    join tavro_fin.cliente cli on cli.codigo_cliente = nf.codigo_cliente",
    "   where not exists (select 1 from tavro_fin.relacionamento_titulo_receber r",
    "                      where coalesce(r.sequencial_nota_saida, nf.sequencial_nota_saida) = nf.sequencial_nota_saida",
    "                        and coalesce(r.sequencial_pedido, nf.sequencial_pedido) = nf.sequencial_pedido)",
    ") duplicatas",
    "where sequencial_nota_saida in ( SELECT NUMERO FROM TAVRO.CLAUSULA_IN WHERE CHAVE = 0)",
    "order by nota_saida, data_vencimento, numero_titulo",
};

// Loads the screen's duplicate query and leaves it open for the shared printing routine, which
// receives this function as a callback. The two halves of the union cannot both yield the same
// note: the first needs a matching row in relacionamento_titulo_receber, the second needs there to
// be none. A note that has such a row but whose order is not of kind 'CA' therefore gives no
// duplicate.
void abre(TF_Nota_Faturada& tela)
{
    TQuery* q = tela.Q_Impressao_Duplicata;
    // The query belongs to the screen and may still be open from an earlier run, so it is closed
    // before its text is replaced.
    q->Close();
    // The union matches its halves by position, so a column added to one needs its counterpart at
    // the same place in the other. In the second half a note issued on 10 March with instalments
    // of 30 and 60 days gives two rows, due on 9 April and 9 May. The note keys are read from
    // TAVRO.CLAUSULA_IN under CHAVE 0 and must be there before Open, or the result is empty.
    q->SQL().SetText(kDuplicatas.join(QLatin1Char('\n')));
    q->Open();
}

}  // namespace

void impressao_duplicata_valdrinense(TF_Nota_Faturada** tela)
{
    // kLinhas goes by address, which holds because it is a namespace constant that outlives the
    // call.
    ImprimeDuplicatasTexto(tela, {&kLinhas, abre, false});
}
