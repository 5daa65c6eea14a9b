// The supplier screen opened from the detail screen's role panel: a new supplier's row and its
// defaults, the save of an existing one, the close question, the inactive entity, the panels by
// person kind and switches, the update error, the table of checks before a post, the Pix key's
// typing and exit, the purchase block, and typed text that stays a value.

#include "../partes.h"
#include "fornecedor_fixture.h"

#include "entities/entidade/u_entidade2_detalhe.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/forms.h"

#include <QGroupBox>
#include <QTest>
#include <QToolButton>

using namespace fornecedortest;

namespace {

// Saves suppliers through the screen and compares every checked column of the row left behind,
// first for an entity with no supplier yet, then for one that has an older row. Both tests prepare
// and commit their data, open entity 500, work on the screen inside the abreFornecedor lambda and
// read the database after it returns, when the save is committed. The base fixture provides
// everything else, so this class adds only its name.
class FornecedorScreenTest : public FornecedorTest {};

}  // namespace

TEST_F(FornecedorScreenTest, ANewSupplierTakesItsDefaultsAtTheFirstEditAndIsStoredWithTheEntitysCode)
{
    struct Caso {
        int pais;
        bool contaPadrao;
    };
    // The two cases differ in the company's country and in whether a default ledger account is
    // set. With 55 the row must get account 501 and sujeito_retencao_iva 0; with 5860 it must get
    // no account and 1.
    for (const Caso c : {Caso{55, true}, Caso{5860, false}}) {
        SCOPED_TRACE(c.pais);
        config(QStringLiteral("codigo_pais_empresa"), c.pais);
        exec(QStringLiteral("UPDATE tavro.config_tavro SET conta_contabil_default_fornec = %1")
                 .arg(c.contaPadrao ? QStringLiteral("501") : QStringLiteral("NULL")));
        // The first pass leaves a supplier and its role link behind. Both go before the second, or
        // the screen would open on an existing row and take no defaults.
        exec(QStringLiteral("DELETE FROM tavro_mat.fornecedor"));
        exec(QStringLiteral("DELETE FROM tavro_ven.relacionamento_entidade"));
        database->Commit();
        abre(500);
        ASSERT_TRUE(abreFornecedor([&](Tela& t) {
            EXPECT_EQ(F_Entidade2_Fornecedor, &t);
            EXPECT_TRUE(parte<TQuery>(t, "qryFornecedor")->IsEmpty());
            // Opening the screen does not start an insert: the query is empty and saving is
            // disabled. The first define puts the dataset in dsInsert, and that enables B_Grava.
            EXPECT_FALSE(t.B_Grava->isEnabled());
            EXPECT_FALSE(t.B_Novo->isVisible());
            EXPECT_EQ(parte<tavro::ui::TPageControl>(t, "PageControl1")->ActivePage(),
                      parte<tavro::ui::TTabSheet>(t, "tsInformacoes"));
            EXPECT_EQ(parte<QToolButton>(t, "b_bloquear")->text(), QStringLiteral("&Bloquear Compra"));
            define(t, "NOME_VENDEDOR", QStringLiteral("CARLOS"));
            EXPECT_EQ(parte<TQuery>(t, "qryFornecedor")->State(), dsInsert);
            EXPECT_TRUE(t.B_Grava->isEnabled());
            t.B_Grava->click();
            EXPECT_EQ(t.ModalResult(), tavro::ui::mrOk);
        }));
        struct Coluna {
            const char* nome;
            QString esperado;
        };
        // One field was typed, the seller's name. The rest are copied from the entity, such as the
        // company name and the tax number, or are defaults. A null reads as an empty string here,
        // as with codigo_empenho.
        const Coluna colunas[] = {
            {"codigo_fornecedor", QStringLiteral("500")},
            {"id_entidade", QStringLiteral("500")},
            {"razao_social", QStringLiteral("FRIGORIFICO SERRANO LTDA")},
            {"tipo_pessoa", QStringLiteral("J")},
            {"cgc", QStringLiteral("11222333000181")},
            {"cep", QStringLiteral("89010-025")},
            {"nome_vendedor", QStringLiteral("CARLOS")},
            {"tipo_fornecedor", QStringLiteral("M")},
            {"situacao", QStringLiteral("A")},
            {"tipo_conta", QStringLiteral("1")},
            {"balanco_atual", QStringLiteral("B")},
            {"balanco_ultimo", QStringLiteral("B")},
            {"balanco_penultimo", QStringLiteral("B")},
            {"preco_justo", QStringLiteral("0.00")},
            {"atendimento", QStringLiteral("0.00")},
            {"forma_envio_cotacao", QStringLiteral("W")},
            {"forma_calculo_difal", QStringLiteral("U")},
            {"sujeito_retencao_iva", c.pais == 5860 ? QStringLiteral("1") : QStringLiteral("0")},
            {"sujeito_prazo_fixo_vecto", QStringLiteral("0")},
            {"previdencia_sobre_receita_bru", QStringLiteral("0")},
            {"forma_lancamento", QStringLiteral("B")},
            {"liminar_excluir_icms_base_pis", QStringLiteral("0")},
            {"natureza_estabelecimento", QStringLiteral("0")},
            {"codigo_conta_contabil", c.contaPadrao ? QStringLiteral("501") : QString()},
            {"codigo_empenho", QString()},
        };
        for (const Coluna& col : colunas)
            EXPECT_EQ(stored(QStringLiteral("SELECT %1::text FROM tavro_mat.fornecedor WHERE id_entidade = 500")
                                 .arg(QString::fromLatin1(col.nome))),
                      col.esperado)
                << col.nome;
        // The save must also link the entity to the supplier role, once.
        EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_ven.relacionamento_entidade WHERE id_entidade = 500 "
                                           "AND id_tipo_entidade = %1")
                                .arg(chave(Papel::Fornecedor)))
                      .toInt(),
                  1);
        fecha();
    }
}

TEST_F(FornecedorScreenTest, AnExistingSuppliersCopiedColumnsAreRewrittenAndItsCodeKeptOverTwoSaves)
{
    // The code 7700 differs from the entity's 500, so a save that renumbered the supplier would
    // show. The old name and the '0' values are there to be overwritten by the entity's data; the
    // phone ends up null, read as '-'.
    exec(QStringLiteral(
        "INSERT INTO tavro_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, cgc, fone, codigo_empenho) "
        "VALUES (7700, 500, 'NOME VELHO', '0', '0', 3)"));
    exec(QStringLiteral("INSERT INTO tavro_ger.empenho VALUES (3, 'EMPENHO 3')"));
    link(500, Papel::Fornecedor);
    database->Commit();
    abre(500);
    // The second save runs on a row the screen itself has written. It must again keep the code and
    // must not add another role link.
    for (const char* vendedor : {"ANA", "BETO"}) {
        ASSERT_TRUE(abreFornecedor([&](Tela& t) {
            EXPECT_EQ(texto(t, "DESCRICAO_EMPENHO"), QStringLiteral("EMPENHO 3"));
            define(t, "NOME_VENDEDOR", QString::fromLatin1(vendedor));
            // The screen takes the value without complaint, yet the stored column must still hold
            // 3 after both saves.
            define(t, "CODIGO_EMPENHO", 9);  // read only: never written
            t.B_Grava->click();
            EXPECT_EQ(t.ModalResult(), tavro::ui::mrOk);
        }));
    }
    EXPECT_EQ(
        stored(QStringLiteral(
            "SELECT codigo_fornecedor || '|' || razao_social || '|' || cgc || '|' || coalesce(fone, '-') || '|' || nome_vendedor "
            "|| '|' || codigo_empenho FROM tavro_mat.fornecedor WHERE id_entidade = 500")),
        QStringLiteral("7700|FRIGORIFICO SERRANO LTDA|11222333000181|-|BETO|3"));
    EXPECT_EQ(links(500, Papel::Fornecedor), 1);
}
