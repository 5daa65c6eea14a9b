// The agent's sales conditions: the six lists (shown, added by picker or dialog, added all,
// deleted), their checks (inactive category, a link already there, an unknown code) and the order
// numbering.

#include "../partes.h"
#include "representante_acesso.h"
#include "representante_fixture.h"
#include "../rival.h"
#include "support/fecho_perda.h"

#include "framework/c_detail_grid2.h"
#include "framework/c_detail_grid5.h"
#include "framework/c_pesquisa_global5.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/display_format.h"

#include <QCheckBox>
#include <QToolButton>

using representantetest::RepresentanteTest;
using representantetest::Tela;
using tavro::ui::Button;
using tavro::ui::TDBEdit;
using tavro::ui::TForm;

namespace {

// Seeds agent 541 with at least one link in each of the six lists and leaves other rows unlinked
// for the tests to add. The tests drive the real screen inside abreAgente and queue the dialogs
// they expect before the click that opens them. They then read the result twice over: value and
// conta see what the open transaction wrote, committed sees only what was committed.
class CondicoesAgenteTest : public RepresentanteTest {
protected:
    // The base setup has to run first, because the inserts need its database and the agent must
    // exist before its links. The screen is opened last, on data already committed.
    void SetUp() override
    {
        RepresentanteTest::SetUp();
        agente(541, 541, QStringLiteral("V"), QStringLiteral("VENDEDOR"));
        // Category 71 is linked below, 72 is free and active, and 73 has ativa 0. The picker must
        // leave 73 out, while add all still links it.
        exec(QStringLiteral(
            "INSERT INTO tavro_ven.categoria_pedido (codigo_categoria, descricao, sequencial_categoria_pedido, ativa) VALUES "
            "(71, 'VENDA', 71, 1), (72, 'BONIFICACAO', 72, 1), (73, 'ANTIGA', 73, 0)"));
        exec(
            QStringLiteral("INSERT INTO tavro_ven.linha (sequencial_linha, descricao, codigo_linha, sigla) VALUES "
                           "(81, 'BOVINOS', 'BOV', 'BV'), (82, 'SUINOS', 'SUI', 'SU'), (83, 'AVES', 'AVE', 'AV')"));
        exec(QStringLiteral("INSERT INTO tavro_ven.verba_linha VALUES (1, 541, 81, 1500), (2, 541, 81, 2500)"));
        // Table 91 is linked, 92 is free and 93 is cancelled, so the picker is left with a single
        // row to offer.
        exec(QStringLiteral(
            "INSERT INTO tavro_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, cancelado, tipo_preco) "
            "VALUES (91, 1, 'TABELA SUL', 0, 'VAREJO'), (92, 2, 'TABELA NORTE', 0, 'ATACADO'), "
            "(93, 3, 'TABELA VELHA', 1, 'VAREJO')"));
        // Code and key differ (10 and 110, 30 and 130), so a link that stored the code in place of
        // the key would show in the result.
        exec(QStringLiteral(
            "INSERT INTO tavro_ven.condicao_pagamento (codigo_condicao_pagamento, descricao, sequencial_condicao_pagamento) "
            "VALUES (10, 'A VISTA', 110), (30, '30/60', 130)"));
        // Two instalments for condition 30, which the list must count as PARCELAS 2.
        exec(QStringLiteral("INSERT INTO tavro_ven.parcela_condicao VALUES (30, 1, 30), (30, 2, 60)"));
        exec(QStringLiteral(
            "INSERT INTO tavro_fin.especie_cobranca (codigo_especie_cobranca, id_especie_cobranca, descricao, tipo) VALUES "
            "(1, 1, 'BOLETO', 'CO'), (2, 2, 'CARTEIRA', 'CA'), (3, 3, 'DINHEIRO', 'DI')"));
        exec(QStringLiteral(
            "INSERT INTO tavro_ven.cota_venda VALUES (61, 1, 'COTA VOLUME', 'QT', 1), (62, 2, 'COTA VALOR', 'VL', 0)"));
        // The agent's links: a default category, a main line, a table, a condition, a kind and a quota.
        exec(QStringLiteral("INSERT INTO tavro_ven.categoria_pedido_representante VALUES (1, 541, 71, 1)"));
        exec(QStringLiteral("INSERT INTO tavro_ven.linha_representante VALUES (1, 541, 81, 5, 2, 1), (2, 541, 82, 0, 0, NULL)"));
        exec(QStringLiteral("INSERT INTO tavro_ven.tabela_preco_representante VALUES (1, 541, 91)"));
        exec(QStringLiteral("INSERT INTO tavro_ven.condicao_pagamento_repres VALUES (1, 541, 130)"));
        exec(QStringLiteral("INSERT INTO tavro_fin.especie_cobranca_repres VALUES (1, 541, 1, 250)"));
        exec(QStringLiteral("INSERT INTO tavro_ven.cota_venda_representante VALUES (1, 541, 61)"));
        // The rows above took their ids by hand, so the sequences are moved to 100. Without this
        // the screen's first insert could draw id 1 or 2 and collide with a seeded row.
        for (const char* s : {"tavro_ven.sq_categoria_pedido_represent", "tavro_ven.sq_linha_representante",
                              "tavro_ven.sq_tabela_preco_representante", "tavro_ven.sq_condicao_pagamento_repres",
                              "tavro_fin.sq_especie_cobranca_repres", "tavro_ven.sq_cota_venda_representante"})
            exec(QStringLiteral("SELECT setval('%1', 100)").arg(QString::fromLatin1(s)));
        // The seed must be committed before the screen opens: committed and the rival session read
        // from outside this transaction, and a test that loses its transaction must still find
        // these rows.
        database->Commit();
        abre(541);
    }
    // Closes the screen (No to the save offer) expecting the detail screen's failed commit, which
    // says to do the changes again, its cause beginning with causa;
    // antes: a message shown before it, when not empty.
    void saiDescartando(Tela& t, const QString& causa, const QString& antes = {})
    {
        // The save offer is queued only when the agent's row is being edited, since an expected
        // dialog that never comes up would count as a failure.
        if (parte<TQuery>(t, "qryRepresentante")->Editing())
            dialogs.expect(QStringLiteral("Deseja gravar os dados?"), Button::No);
        // Expectations are queued in the order the boxes appear: the save offer, then antes, then
        // the failed commit.
        if (!antes.isEmpty())
            dialogs.expect(antes, Button::OK);
        // With an empty causa only the fixed part of the message is given here, and the caller can
        // look for the cause in dialogs.last() afterwards.
        dialogs.expect(
            QStringLiteral("Problemas ao confirmar as alterações no Banco.\rAs alterações foram descartadas. Faça-as de novo, "
                           "se ainda forem precisas.\r\r") +
                causa,
            Button::OK);
        t.B_Sair->click();
    }
    static QString texto(TQuery* q, const char* campo) { return q->FieldByName(QString::fromLatin1(campo))->AsString(); }
    static QToolButton* botao(Tela& t, const char* nome) { return t.findChild<QToolButton*>(QString::fromLatin1(nome)); }
    // Counts through the test's own connection, so rows not yet committed are included. The name
    // goes straight into the SQL and the table must have a codigo_representante column.
    int conta(const char* tabela)
    {
        return value(QStringLiteral("SELECT count(*) FROM %1 WHERE codigo_representante = 541").arg(QString::fromLatin1(tabela)))
            .toInt();
    }
    // Accepts the row of the open picker whose column has the value.
    static void aceita(TForm& f, const QString& coluna, const QVariant& valor)
    {
        // The cast to a reference throws if another form opened, so a wrong dialog fails here and
        // not further on.
        auto& d = dynamic_cast<TF_PesquisaGlobal5&>(f);
        // The assertion returns from this helper alone: when the value is not offered, OK is not
        // clicked and the caller goes on.
        ASSERT_TRUE(d.Query->Locate(coluna, valor)) << valor.toString().toStdString();
        d.B_OK->click();
    }
};

}  // namespace

// Reads the seeded links back through the screen's own queries, to check the joined descriptions
// and the texts decoded from stored codes such as 'CO' and 'QT'. Nothing is changed, so the close
// has nothing to offer to save.
TEST_F(CondicoesAgenteTest, TheListsShowTheirLinksWithTheDecodedColumns)
{
    ASSERT_TRUE(abreAgente([&](Tela& t) {
        EXPECT_EQ(texto(Acesso<Tela>::Categorias(t).Query, "DESCRICAO"), QStringLiteral("VENDA"));
        EXPECT_EQ(texto(Acesso<Tela>::Categorias(t).Query, "DESCRICAO_DEFAULT"), QStringLiteral("Sim"));
        // An assertion and not an expectation, because the steps below move to the second row and
        // would read the wrong one if it were absent.
        ASSERT_EQ(Acesso<Tela>::Linhas(t).Query->RecordCount(), 2);
        EXPECT_EQ(texto(Acesso<Tela>::Linhas(t).Query, "DESCRICAO_LINHA"), QStringLiteral("BOVINOS"))
            << "ordered by the line's description";
        EXPECT_EQ(texto(Acesso<Tela>::Linhas(t).Query, "DESCRICAO_PRINCIPAL"), QStringLiteral("Sim"));
        EXPECT_DOUBLE_EQ(Acesso<Tela>::Linhas(t).Query->FieldByName(QStringLiteral("VALOR"))->AsFloat(), 2500)
            << "the current budget";
        // Moves on to SUINOS, the line with no budget and a NULL main flag, to check how absent
        // values are shown.
        Acesso<Tela>::Linhas(t).Query->Next();
        EXPECT_EQ(texto(Acesso<Tela>::Linhas(t).Query, "DESCRICAO_PRINCIPAL"), QStringLiteral("Não"));
        EXPECT_DOUBLE_EQ(Acesso<Tela>::Linhas(t).Query->FieldByName(QStringLiteral("VALOR"))->AsFloat(), 0);
        EXPECT_EQ(texto(Acesso<Tela>::TabelasPreco(t).Query, "TIPO_PRECO"), QStringLiteral("VAREJO"));
        EXPECT_EQ(Acesso<Tela>::CondicoesPagamento(t).Query->FieldByName(QStringLiteral("PARCELAS"))->AsInteger(), 2);
        EXPECT_EQ(texto(Acesso<Tela>::EspeciesPagamento(t).Query, "TIPO"), QStringLiteral("COBRANÇA"));
        // Reads the text as the grid shows it, not the raw field value: the stored 250 must come
        // out with two decimals and a comma.
        EXPECT_EQ(
            tavro::ui::FieldDisplayText(Acesso<Tela>::EspeciesPagamento(t).Query->FieldByName(QStringLiteral("PEDIDO_MINIMO"))),
            QStringLiteral("250,00"));
        EXPECT_EQ(texto(Acesso<Tela>::Cotas(t).Query, "ESPECIE"), QStringLiteral("Quantidade Vendida"));
        EXPECT_EQ(texto(Acesso<Tela>::Cotas(t).Query, "VOLUME_GERAL"), QStringLiteral("Sim"));
        EXPECT_TRUE(parte<QToolButton>(t, "b_adiciona_pedidos")->isEnabled()) << "no numbering row yet";
        // A title click sorts the grid by its column.
        Acesso<Tela>::Linhas(t).Grade->OnTitleClick(Acesso<Tela>::Linhas(t).Grade, Acesso<Tela>::Linhas(t).Grade->Columns(2));
        EXPECT_TRUE(Acesso<Tela>::Linhas(t).Query->Active());
        sai(t);
    }));
}

// Follows the picker and add all paths in one open transaction. Later counts build on earlier
// steps, so the order of the blocks matters.
TEST_F(CondicoesAgenteTest, PickedRowsAreInsertedAtOnceAndAddAllLinksTheRest)
{
    ASSERT_TRUE(abreAgente([&](Tela& t) {
        // Price tables: the linked and the cancelled ones are not offered.
        dialogs.expectForm(QStringLiteral("F_PesquisaGlobal5"), [](TForm& f) {
            auto& d = dynamic_cast<TF_PesquisaGlobal5&>(f);
            // Of the three tables, 91 is already linked and 93 is cancelled, which leaves only 92.
            EXPECT_EQ(d.Query->RecordCount(), 1);
            aceita(f, QStringLiteral("SEQUENCIAL"), 92);
        });
        // The form handler had to be queued first, because the picker opens and closes within this
        // click.
        Acesso<Tela>::TabelasPreco(t).Adiciona->click();
        EXPECT_TRUE(dialogs.verify());
        // The list and the table are checked apart: the first shows that the query was reopened
        // after the insert, the second that the row was really written.
        EXPECT_EQ(Acesso<Tela>::TabelasPreco(t).Query->RecordCount(), 2);
        EXPECT_EQ(conta("tavro_ven.tabela_preco_representante"), 2) << "written at once";
        // Add all: No adds nothing; Yes links the cancelled table too; again: nothing more.
        dialogs.expect(QStringLiteral("Confirma a inclusão de todas as tabelas de preço?"), Button::No);
        botao(t, "b_AdicionarTodasTabelas")->click();
        EXPECT_EQ(conta("tavro_ven.tabela_preco_representante"), 2);
        dialogs.expect(QStringLiteral("Confirma a inclusão de todas as tabelas de preço?"), Button::Yes);
        botao(t, "b_AdicionarTodasTabelas")->click();
        // 91 and 92 are linked by now, so Yes adds only 93 and the count goes from 2 to 3.
        EXPECT_EQ(Acesso<Tela>::TabelasPreco(t).Query->RecordCount(), 3);
        dialogs.expect(QStringLiteral("Confirma a inclusão de todas as tabelas de preço?"), Button::Yes);
        botao(t, "b_AdicionarTodasTabelas")->click();
        // The second Yes finds no table left to link; a count above 3 would mean that existing
        // links were inserted again.
        EXPECT_EQ(conta("tavro_ven.tabela_preco_representante"), 3);
        // A payment condition by its code, stored by its key.
        dialogs.expectForm(QStringLiteral("F_PesquisaGlobal5"), [](TForm& f) { aceita(f, QStringLiteral("Código"), 10); });
        Acesso<Tela>::CondicoesPagamento(t).Adiciona->click();
        // The picker was searched by code 10, yet the stored value must be key 110. The 130 beside
        // it is the seeded link.
        EXPECT_EQ(value(QStringLiteral(
                            "SELECT string_agg(sequencial_condicao_pagamento::text, ',' ORDER BY sequencial_condicao_pagamento) "
                            "FROM tavro_ven.condicao_pagamento_repres WHERE codigo_representante = 541"))
                      .toString(),
                  QStringLiteral("110,130"));
        // A quota; the lines' add all (discount and increase 0), the kinds' (minimum order 1), the
        // categories' (the inactive one too, no default).
        dialogs.expectForm(QStringLiteral("F_PesquisaGlobal5"), [](TForm& f) { aceita(f, QStringLiteral("Sequencial"), 62); });
        Acesso<Tela>::Cotas(t).Adiciona->click();
        EXPECT_EQ(conta("tavro_ven.cota_venda_representante"), 2);
        dialogs.expect(QStringLiteral("Confirma a inclusão de todas as linhas?"), Button::Yes);
        botao(t, "b_AdicionarTodasLinhas")->click();
        EXPECT_EQ(value(QStringLiteral("SELECT desconto || '/' || acrescimo FROM tavro_ven.linha_representante "
                                       "WHERE codigo_representante = 541 AND sequencial_linha = 83"))
                      .toString(),
                  QStringLiteral("0.00/0.00"));
        dialogs.expect(QStringLiteral("Confirma a inclusão de todas as espécies de pagamento?"), Button::Yes);
        botao(t, "b_AdicinarTodasEspecies")->click();
        // Kind 1 keeps its seeded 250.00, which shows that add all leaves an existing link alone;
        // only 2 and 3 receive the minimum of 1.
        EXPECT_EQ(value(QStringLiteral(
                            "SELECT string_agg(id_especie_cobranca || ':' || pedido_minimo, ' ' ORDER BY id_especie_cobranca) "
                            "FROM tavro_fin.especie_cobranca_repres WHERE codigo_representante = 541"))
                      .toString(),
                  QStringLiteral("1:250.00 2:1.00 3:1.00"));
        dialogs.expect(QStringLiteral("Confirma a inclusão de todas as categorias?"), Button::Yes);
        botao(t, "b_AdicionarTodasCatPedido")->click();
        EXPECT_EQ(Acesso<Tela>::Categorias(t).Query->RecordCount(), 3);
        // DEFAULT is a reserved word in SQL, so the column has to be quoted. The flag is expected
        // to be NULL, not 0.
        EXPECT_EQ(
            value(QStringLiteral("SELECT count(*) FROM tavro_ven.categoria_pedido_representante WHERE codigo_representante = 541 "
                                 "AND sequencial_categoria_pedido = 73 AND \"DEFAULT\" IS NULL"))
                .toInt(),
            1);
        // The open transaction holds three tables here, but from outside only the seeded 91 is
        // visible.
        EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_ven.tabela_preco_representante")).toInt(), 1)
            << "no add all commits by itself";
        // A delete is written at once.
        ASSERT_TRUE(Acesso<Tela>::Cotas(t).Query->Locate(QStringLiteral("ID_COTA_VENDA"), 61));
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), Button::Yes);
        Acesso<Tela>::Cotas(t).Exclui->click();
        EXPECT_EQ(conta("tavro_ven.cota_venda_representante"), 1);
        sai(t);
    }));
}

// A link row needs the agent's code, so the screen must store the agent itself before it can add
// anything to a list.
TEST_F(CondicoesAgenteTest, ANewAgentIsStoredFirstByAnAdd)
{
    // Leaves the agent opened by SetUp and goes to entity 500, whose agent row is created only
    // during this test.
    abre(500);
    ASSERT_TRUE(abreAgente([&](Tela& t) {
        dialogs.expectForm(QStringLiteral("F_PesquisaGlobal5"), [&](TForm& f) {
            // Checked while the picker is still open: the agent's row must already exist at this
            // point, before a table has been chosen.
            EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_fin.representante WHERE id_entidade = 500")).toInt(), 1);
            aceita(f, QStringLiteral("SEQUENCIAL"), 91);
        });
        Acesso<Tela>::TabelasPreco(t).Adiciona->click();
        EXPECT_TRUE(dialogs.verify());
        // The code given to the new agent is not known to the test, so the link is found by
        // joining on the entity's id.
        EXPECT_EQ(
            value(QStringLiteral("SELECT count(*) FROM tavro_ven.tabela_preco_representante T JOIN tavro_fin.representante R "
                                 "ON R.codigo_representante = T.codigo_representante WHERE R.id_entidade = 500"))
                .toInt(),
            1);
        sai(t);
    }));
}

TEST_F(CondicoesAgenteTest, CategoriesThroughTheirDialogRefuseAnInactiveOne)
{
    // With the seeded link gone the list is empty, which the first delete needs, and category 71
    // is free to be offered again. It is committed so that it stays apart from what the dialog
    // saves.
    exec(QStringLiteral("DELETE FROM tavro_ven.categoria_pedido_representante"));
    database->Commit();
    ASSERT_TRUE(abreAgente([&](Tela& t) {
        dialogs.expect(QStringLiteral("Não existe nenhum registro para ser excluído!"), Button::OK);
        Acesso<Tela>::Categorias(t).Exclui->click();
        EXPECT_EQ(dialogs.last().caption, QStringLiteral(".:: Advertência ::."));
        dialogs.expectForm(QStringLiteral("Categorias do Representante"), [&](TForm& f) {
            // The dialog edits the list's own query, so the test can set fields and post through q
            // while the dialog is open.
            TQuery* q = Acesso<Tela>::Categorias(t).Query;
            // The picker offers the active categories the agent lacks.
            dialogs.expectForm(QStringLiteral("F_PesquisaGlobal5"), [](TForm& p) {
                auto& d = dynamic_cast<TF_PesquisaGlobal5&>(p);
                // The two are 71 and 72; 73 is inactive and must not be found.
                EXPECT_EQ(d.Query->RecordCount(), 2);
                EXPECT_FALSE(d.Query->Locate(QStringLiteral("Código"), 73));
                aceita(p, QStringLiteral("Código"), 72);
            });
            f.findChild<QToolButton*>(QStringLiteral("psqCategoria"))->click();
            EXPECT_EQ(texto(q, "DESCRICAO"), QStringLiteral("BONIFICACAO"));
            // Sets the key directly, since the picker does not offer 73. This way the check made
            // on posting is reached and not only the picker's filter.
            q->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->SetAsFloat(73);
            dialogs.expect(QStringLiteral("Atenção! Esta categoria está desativada!"), Button::OK);
            EXPECT_ANY_THROW(q->Post());
            // The refused post must leave the row in insert state, so the clerk can correct the
            // category and save without typing it all again.
            EXPECT_EQ(q->State(), dsInsert);
            q->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->SetAsFloat(72);
            f.findChild<QCheckBox*>(QStringLiteral("ckDefault"))->click();
            // The cast is unchecked and holds only while this dialog is a TF_DetailGrid5; those of
            // the lines and the kinds are TF_DetailGrid2.
            static_cast<TF_DetailGrid5&>(f).B_Grava->click();
        });
        Acesso<Tela>::Categorias(t).Adiciona->click();
        EXPECT_TRUE(dialogs.verify());
        // Read from outside the transaction, unlike the checks after a picker add, because this
        // dialog's save commits. The 1 comes from the ticked default box.
        EXPECT_EQ(committed(QStringLiteral("SELECT sequencial_categoria_pedido || ':' || \"DEFAULT\" FROM "
                                           "tavro_ven.categoria_pedido_representante WHERE codigo_representante = 541"))
                      .toString(),
                  QStringLiteral("72:1"))
            << "the dialog's save commits";
        EXPECT_EQ(texto(Acesso<Tela>::Categorias(t).Query, "DESCRICAO_DEFAULT"), QStringLiteral("Sim"));
        sai(t);
    }));
}

// Goes through the same cases for lines and then kinds: a change to the agent's own row, a link
// held by another row, an unknown code, and at last a valid one that is stored.
TEST_F(CondicoesAgenteTest, LinesAndKindsRefuseAnotherRowsLinkButStoreTheirOwnChange)
{
    ASSERT_TRUE(abreAgente([&](Tela& t) {
        TQuery* linhas = Acesso<Tela>::Linhas(t).Query;
        ASSERT_TRUE(linhas->Locate(QStringLiteral("SEQUENCIAL_LINHA"), 82));
        // Modify: the row's own line is no duplicate; the new discount is stored.
        dialogs.expectForm(QStringLiteral("Detalhes Linha Entidade Representante"), [&](TForm& f) {
            auto* codigo = f.findChild<TDBEdit*>(QStringLiteral("DBEdit1"));
            // Runs the exit check with the code unchanged. It must leave the row being edited out
            // of its search for duplicates, or no existing line could be modified.
            codigo->OnExit(codigo);
            linhas->FieldByName(QStringLiteral("DESCONTO"))->SetAsFloat(7.5);
            static_cast<TF_DetailGrid2&>(f).B_Grava->click();
        });
        Acesso<Tela>::Linhas(t).Modifica->click();
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(value(QStringLiteral(
                            "SELECT desconto::text FROM tavro_ven.linha_representante WHERE sequencial_linha_representante = 2"))
                      .toString(),
                  QStringLiteral("7.50"));
        // A new row: another row's line refused by its exit and at post; an unknown code refused.
        dialogs.expectForm(QStringLiteral("Detalhes Linha Entidade Representante"), [&](TForm& f) {
            auto* codigo = f.findChild<TDBEdit*>(QStringLiteral("DBEdit1"));
            linhas->FieldByName(QStringLiteral("CODIGO_LINHA"))->SetAsString(QStringLiteral("BOV"));
            dialogs.expect(QStringLiteral("Linha não cadastrada ou já vinculada ao agente!"), Button::OK);
            EXPECT_ANY_THROW(codigo->OnExit(codigo));
            // Puts the key in directly and so goes round the exit check, to show that posting has
            // its own check with its own message.
            linhas->FieldByName(QStringLiteral("SEQUENCIAL_LINHA"))->SetAsFloat(81);
            dialogs.expect(QStringLiteral("Linha já cadastrada!"), Button::OK);
            EXPECT_ANY_THROW(linhas->Post());
            linhas->FieldByName(QStringLiteral("CODIGO_LINHA"))->SetAsString(QStringLiteral("XYZ"));
            dialogs.expect(QStringLiteral("Linha não cadastrada ou já vinculada ao agente!"), Button::OK);
            EXPECT_ANY_THROW(codigo->OnExit(codigo));
            linhas->FieldByName(QStringLiteral("CODIGO_LINHA"))->SetAsString(QStringLiteral("AVE"));
            codigo->OnExit(codigo);
            EXPECT_EQ(texto(linhas, "DESCRICAO_LINHA"), QStringLiteral("AVES"));
            static_cast<TF_DetailGrid2&>(f).B_Grava->click();
        });
        Acesso<Tela>::Linhas(t).Adiciona->click();
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(conta("tavro_ven.linha_representante"), 3);
        EXPECT_EQ(value(QStringLiteral("SELECT principal IS NULL FROM tavro_ven.linha_representante WHERE sequencial_linha = 83"))
                      .toBool(),
                  true)
            << "not ticked: no main agent";
        // Collection kinds: a changed minimum order stored; another row's kind refused; unknown code.
        TQuery* especies = Acesso<Tela>::EspeciesPagamento(t).Query;
        // No Locate is needed before Modify: kind 1 is the agent's only row.
        dialogs.expectForm(QStringLiteral("Detalhe Cobrança Entidade Representante"), [&](TForm& f) {
            especies->FieldByName(QStringLiteral("PEDIDO_MINIMO"))->SetAsFloat(300);
            static_cast<TF_DetailGrid2&>(f).B_Grava->click();
        });
        Acesso<Tela>::EspeciesPagamento(t).Modifica->click();
        EXPECT_EQ(
            value(QStringLiteral(
                      "SELECT pedido_minimo::text FROM tavro_fin.especie_cobranca_repres WHERE id_especie_cobranca_repres = 1"))
                .toString(),
            QStringLiteral("300.00"));
        dialogs.expectForm(QStringLiteral("Detalhe Cobrança Entidade Representante"), [&](TForm& f) {
            auto* codigo = f.findChild<TDBEdit*>(QStringLiteral("DBEdit1"));
            // No kind 9 exists, so the exit refuses it as unknown; kind 1 exists but is already
            // linked, and that is refused only on posting.
            especies->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->SetAsFloat(9);
            dialogs.expect(QStringLiteral("Espécie Cobrança não Cadastrada !"), Button::OK);
            EXPECT_ANY_THROW(codigo->OnExit(codigo));
            especies->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->SetAsFloat(1);
            dialogs.expect(QStringLiteral("Espécie pagamento já cadastrada!"), Button::OK);
            EXPECT_ANY_THROW(especies->Post());
            especies->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->SetAsFloat(2);
            codigo->OnExit(codigo);
            EXPECT_EQ(texto(especies, "DESCRICAO"), QStringLiteral("CARTEIRA"));
            static_cast<TF_DetailGrid2&>(f).B_Grava->click();
        });
        Acesso<Tela>::EspeciesPagamento(t).Adiciona->click();
        EXPECT_TRUE(dialogs.verify());
        // The same query object serves before and after the save; its seeded row and the new
        // CARTEIRA make 2.
        EXPECT_EQ(especies->RecordCount(), 2) << "reopened";
        sai(t);
    }));
}

// The commit after a role screen opens the entity's next transaction: what a later role screen
// writes at once waits for the detail screen's commit, and a commit that fails discards it.
TEST_F(CondicoesAgenteTest, ALaterRoleScreenRunsInsideTheEntitysTransaction)
{
    // Raises an error only for condition 110, the one with code 10, so other inserts pass and the
    // test chooses which commit fails.
    exec(QStringLiteral(
        "CREATE FUNCTION tavro_ven.recusa_condicao() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "IF NEW.sequencial_condicao_pagamento = 110 THEN RAISE EXCEPTION 'recusada no commit'; END IF; RETURN NEW; END $$"));
    // Being deferred, the trigger runs at commit and not at the insert: the screen's write
    // succeeds and the failure comes up later, in the detail screen.
    exec(
        QStringLiteral("CREATE CONSTRAINT TRIGGER recusa_condicao AFTER INSERT ON tavro_ven.condicao_pagamento_repres "
                       "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION tavro_ven.recusa_condicao()"));
    // The function and the trigger must be committed, or the discarded transaction at the end
    // would take them away as well.
    database->Commit();
    abre(541);
    // Reads only committed tables, in a fixed order, so one text tells which links have been made
    // permanent at each stage.
    auto tabelas = [this] {
        return committed(QStringLiteral("SELECT string_agg(sequencial_tabela_preco::text, ',' ORDER BY sequencial_tabela_preco) "
                                        "FROM tavro_ven.tabela_preco_representante WHERE codigo_representante = 541"))
            .toString();
    };
    // A first screen saved: the detail screen commits and goes on in a new transaction.
    ASSERT_TRUE(abreAgente([&](Tela& t) {
        parte<TQuery>(t, "qryRepresentante")->Edit();
        campo(t, "PARTICIPA_CAMPANHA_VENDA")->SetAsInteger(1);
        t.B_Grava->click();
    }));
    EXPECT_EQ(
        committed(QStringLiteral("SELECT participa_campanha_venda FROM tavro_fin.representante WHERE codigo_representante = 541"))
            .toInt(),
        1);
    // The commit has just been proved by the read above, so a transaction open here must be a new
    // one.
    EXPECT_TRUE(database->InTransaction());
    // The second screen's table waits for the commit after it.
    ASSERT_TRUE(abreAgente([&](Tela& t) {
        EXPECT_TRUE(database->InTransaction());
        dialogs.expectForm(QStringLiteral("F_PesquisaGlobal5"), [](TForm& f) { aceita(f, QStringLiteral("SEQUENCIAL"), 92); });
        Acesso<Tela>::TabelasPreco(t).Adiciona->click();
        EXPECT_TRUE(dialogs.verify());
        // The row for 92 is written but still waits for the detail screen's commit, so from
        // outside only 91 is seen.
        EXPECT_EQ(tabelas(), QStringLiteral("91")) << "not committed by the screen";
        sai(t);
    }));
    EXPECT_EQ(tabelas(), QStringLiteral("91,92"));
    // A third screen's payment condition whose commit fails is discarded with the detail screen's
    // message, and the table of the second stays.
    ASSERT_TRUE(abreAgente([&](Tela& t) {
                    dialogs.expectForm(QStringLiteral("F_PesquisaGlobal5"),
                                       [](TForm& f) { aceita(f, QStringLiteral("Código"), 10); });
                    Acesso<Tela>::CondicoesPagamento(t).Adiciona->click();
                    // The picker went through without an error box: the insert of 110 was
                    // accepted, and only the commit on closing will refuse it.
                    EXPECT_TRUE(dialogs.verify());
                    saiDescartando(t, QString());
                }) == false);
    // The cause was left open in saiDescartando, so the trigger's own text is looked for here in
    // the last box.
    EXPECT_TRUE(dialogs.last().text.contains(QStringLiteral("recusada no commit")));
    EXPECT_EQ(tabelas(), QStringLiteral("91,92"));
    // Only the seeded condition 130 is left. Table 92 survives because it was committed before
    // this transaction began.
    EXPECT_EQ(
        committed(QStringLiteral("SELECT count(*) FROM tavro_ven.condicao_pagamento_repres WHERE codigo_representante = 541"))
            .toInt(),
        1);
    EXPECT_TRUE(database->InTransaction()) << "the next transaction";
}

// The clerk's connection is lost while a role screen is open: the close, which reads the database,
// says the loss in one box, the detail screen's commit says nothing more (nothing typed was left to
// keep), and what the screen wrote is gone.
TEST_F(CondicoesAgenteTest, ALostConnectionUnderTheScreenIsSaidOnceAndWhatItWroteIsGone)
{
    // The process id is taken while the connection is alive, because the other session needs it to
    // end this one.
    const int clerk = backendPid();
    // Opening and closing a first screen makes the detail screen commit, so the second screen runs
    // in the transaction that follows.
    ASSERT_TRUE(abreAgente([&](Tela& t) { sai(t); }));
    // Declared outside the lambda because the check after the screen has closed needs it.
    qsizetype desde = 0;
    EXPECT_TRUE(abreAgente([&](Tela& t) {
                    dialogs.expectForm(QStringLiteral("F_PesquisaGlobal5"),
                                       [](TForm& f) { aceita(f, QStringLiteral("SEQUENCIAL"), 92); });
                    Acesso<Tela>::TabelasPreco(t).Adiciona->click();
                    EXPECT_TRUE(dialogs.verify());
                    // Sent from another connection. The clerk's side learns of the loss only at
                    // its next statement, which is the one made by the close.
                    execOutside(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(clerk));
                    // Marks how many boxes were shown before the loss, so that the picker is not
                    // counted among those that report it.
                    desde = dialogs.seen().size();
                    // Closing reads the database: the first statement after the loss says so.
                    if (parte<TQuery>(t, "qryRepresentante")->Editing())
                        dialogs.expect(QStringLiteral("Deseja gravar os dados?"), Button::No);
                    dialogs.expect(ConnectionLostText(), Button::OK);
                    t.B_Sair->click();
                }) == false);
    EXPECT_TRUE(dialogs.verify());
    tavro::test::ConfereCaixaDaPerda(dialogs, desde, ConnectionLostText());
    // The server rolls back an ended session's open transaction, so table 92, written at once by
    // the picker, must not be found.
    EXPECT_EQ(
        committed(QStringLiteral("SELECT count(*) FROM tavro_ven.tabela_preco_representante WHERE codigo_representante = 541 "
                                 "AND sequencial_tabela_preco = 92"))
            .toInt(),
        0);
    // Unlike a refused commit, which goes on in a new transaction, a lost connection leaves none
    // open.
    EXPECT_FALSE(database->InTransaction());
}

// Another session stores the agent's numbering row while the clerk adds one: the clerk's is refused
// naming the agent, and stays in the group as typed.
TEST_F(CondicoesAgenteTest, ARacingNumberingRowIsRefusedNamingTheAgent)
{
    const int clerk = backendPid();
    ASSERT_TRUE(abreAgente([&](Tela& t) {
        parte<QToolButton>(t, "b_adiciona_pedidos")->click();
        TQuery* q = parte<TQuery>(t, "Q_Numeracao_Pedidos");
        // Setting the field below needs a row in insert state, so the test stops here if the
        // button did not start one.
        ASSERT_EQ(q->State(), dsInsert);
        q->FieldByName(QStringLiteral("SEQUENCIAL_GRUPO"))->SetAsInteger(4);
        // The rival's id comes from the sequence, so the two rows do not share an id and clash
        // only on agent 541. It uses group 9 against the clerk's 4, which tells later whose row
        // was stored.
        enttest::Rival rival(db->connInfo(),
                             QStringLiteral("INSERT INTO tavro_ven.pedido_controle_numero (id_pedido_controle_numero, "
                                            "codigo_representante, sequencial_grupo) VALUES "
                                            "(nextval('tavro_ven.sq_pedido_controle_numero'), 541, 9)"),
                             clerk);
        dialogs.expect(QStringLiteral("A numeração dos pedidos do agente 541 já está cadastrada!"), Button::OK);
        auto* lote = t.findChild<TDBEdit*>(QStringLiteral("DBEditLote"));
        // Leaving this field posts the numbering row; the false result means that the exit was
        // refused.
        EXPECT_FALSE(roda([&] { lote->OnExit(lote); }));
        EXPECT_TRUE(rival.terminou()) << "the clerk's write met the rival's row";
        EXPECT_EQ(q->State(), dsInsert) << "the typed row is kept";
        EXPECT_EQ(q->FieldByName(QStringLiteral("SEQUENCIAL_GRUPO"))->AsInteger(), 4);
        // Drops the refused row, which is still in insert state, so that the screen can close
        // without trying to store it again.
        q->Cancel();
        sai(t);
    }));
    // Only the rival's 9 is expected; had both rows been stored, the text would hold the 4 as
    // well.
    EXPECT_EQ(committed(QStringLiteral("SELECT string_agg(sequencial_grupo::text, ',') FROM tavro_ven.pedido_controle_numero "
                                       "WHERE codigo_representante = 541"))
                  .toString(),
              QStringLiteral("9"));
}

// Follows the add button through a whole cycle: enabled with no row, disabled once the row is
// posted, and enabled again after the delete.
TEST_F(CondicoesAgenteTest, OneNumberingRowPerAgent)
{
    ASSERT_TRUE(abreAgente([&](Tela& t) {
        parte<QToolButton>(t, "b_adiciona_pedidos")->click();
        TQuery* q = parte<TQuery>(t, "Q_Numeracao_Pedidos");
        ASSERT_EQ(q->State(), dsInsert);
        q->FieldByName(QStringLiteral("SEQUENCIAL_GRUPO"))->SetAsInteger(4);
        q->FieldByName(QStringLiteral("VALOR_LIMITE"))->SetAsFloat(10000);
        auto* lote = t.findChild<TDBEdit*>(QStringLiteral("DBEditLote"));
        // Calls the exit handler directly, as leaving the field would, and this posts the row with
        // the group and limit set above.
        lote->OnExit(lote);
        EXPECT_EQ(conta("tavro_ven.pedido_controle_numero"), 1) << "written when posted";
        // The disabled button is what keeps the clerk from starting a second row for the same
        // agent.
        EXPECT_FALSE(parte<QToolButton>(t, "b_adiciona_pedidos")->isEnabled());
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), Button::Yes);
        parte<QToolButton>(t, "b_exclui_pedidos")->click();
        EXPECT_EQ(conta("tavro_ven.pedido_controle_numero"), 0);
        // The button's state must follow the delete at once, within the same open screen, or the
        // agent could not be given a new numbering row.
        EXPECT_TRUE(parte<QToolButton>(t, "b_adiciona_pedidos")->isEnabled());
        sai(t);
    }));
}
