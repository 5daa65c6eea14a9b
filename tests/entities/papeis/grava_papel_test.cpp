// The role save over the members built so far and one dataset per copy rule: the link made once
// with the sequence's id, nothing committed by the save, the failure paths that put the row back
// into edit; the supplier's and the agent's code rules; the customer's columns left to the detail
// screen's copy.

#include "papeis_fixture.h"

#include "entities/papeis/grava_papel.h"
#include "platform/core/exceptions.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"

#include <QStringList>

#include <memory>

using namespace tavro::entities;
using papeistest::PapeisTest;
using tavro::ui::Button;

namespace {

// A member's role table as a screen's cached dataset: every column of the entity's rows, written
// back by the columns named.
struct TabelaPapel {
    // Picks the copy and code rules the save applies, and also decides in NovaLinha which keys the
    // test gives the row itself.
    Papel papel;
    const char* tabela;
    // The key column, matched through its :OLD_ value in the update and the delete, so the row is
    // found by the key it was read with even where a save changes that key.
    const char* chave;
    // The columns the insert and the update write, separated by a comma and one space exactly:
    // dataset() splits on that pair, so a missing space would join two names into one broken
    // parameter.
    const char* colunas;
};

// Builds a member's dataset and save the way a screen would, but with no role screen. Each test
// opens the entity with abre(id) first, then calls dataset(), edits the row and calls salva().
class GravaPapelTest : public PapeisTest {
protected:
    void TearDown() override
    {
        // The queries go before the base fixture takes down what they were opened on.
        dono.reset();
        PapeisTest::TearDown();
    }
    // The dataset of the member on the entity open on the detail screen, and its save.
    TQuery* dataset(const TabelaPapel& t)
    {
        // Replacing the owner deletes the previous dataset with its update object, so a TQuery
        // pointer from an earlier call is dead from here on.
        dono = std::make_unique<QObject>();
        auto* q = new TQuery(dono.get());
        q->SetDatabaseName(QStringLiteral("Data_Base"));
        q->SQL().SetText(QStringLiteral("SELECT * FROM %1 WHERE id_entidade = :ID_ENTIDADE").arg(QString::fromLatin1(t.tabela)));
        // The entity comes from the detail screen's own row, which is why abre(id) has to run
        // before dataset().
        q->ParamByName(QStringLiteral("ID_ENTIDADE"))
            .SetAsFloat(detalhe->qryEntidade->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat());
        const QStringList colunas = QString::fromLatin1(t.colunas).split(QStringLiteral(", "));
        QStringList sets, valores;
        for (const QString& c : colunas) {
            // For id_cooperado this gives "id_cooperado = :id_cooperado" for the update and
            // ":id_cooperado" for the insert; the parameters carry the column names, so the row's
            // fields fill them.
            sets << c + QStringLiteral(" = :") + c;
            valores << QLatin1Char(':') + c;
        }
        auto* u = new TUpdateSQL(dono.get());
        u->InsertSQL().SetText(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(QString::fromLatin1(t.tabela), colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))));
        u->ModifySQL().SetText(
            QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :OLD_%3")
                .arg(QString::fromLatin1(t.tabela), sets.join(QStringLiteral(", ")), QString::fromLatin1(t.chave)));
        u->DeleteSQL().SetText(
            QStringLiteral("DELETE FROM %1 WHERE %2 = :OLD_%2").arg(QString::fromLatin1(t.tabela), QString::fromLatin1(t.chave)));
        // A posted row waits in the cache until the save applies it through the update object,
        // which is why the first test can check UpdatesPending() after the save.
        q->SetCachedUpdates(true);
        q->SetUpdateObject(u);
        q->Open();
        // Made after the query is open and renewed with every dataset, so a change a test makes to
        // the save's own queries has to come after this call. The save is handed the address of
        // registro, a fixture member that outlives dono.
        grava = NovaGravacao(dono.get(), t.papel, q, QStringLiteral("/*PRG # 4369*/"), &registro);
        return q;
    }
    bool salva() { return GravaDados(grava); }

    // Owns the query, the update object and what NovaGravacao creates under it; resetting it ends
    // them together.
    std::unique_ptr<QObject> dono;
    TGravaPapel grava;
    TEntidade registro;
};

const TabelaPapel kCooperado{Papel::Cooperado, "tavro_coop.cooperado", "id_cooperado",
                             "id_cooperado, id_entidade, codigo_cooperado"};
const TabelaPapel kAssessor{Papel::Assessor, "tavro_pec.assessor_pecuario", "id_assessor_pecuario",
                            "id_assessor_pecuario, id_entidade"};
// The columns shared by the supplier's and the agent's copies. The two places stand for the
// document and the registration, whose column names differ between the two tables.
const char* const kCopia =
    "id_entidade, tipo_pessoa, %1, %2, razao_social, nome_fantasia, cep, endereco, numero, bairro, "
    "cidade, uf, caixa_postal, e_mail, fone, fax";
// Kept as a named array because kFornecedor stores only a pointer into it; a temporary would leave
// that pointer dangling. It must also stay above kFornecedor, since objects of one source file are
// initialised in the order they are written.
const QByteArray kColunasFornecedor =
    QByteArray("codigo_fornecedor, ") +
    QString::fromLatin1(kCopia).arg(QStringLiteral("cgc"), QStringLiteral("inscricao_estadual")).toLatin1();
const QByteArray kColunasRepresentante =
    QByteArray("codigo_representante, ") +
    QString::fromLatin1(kCopia).arg(QStringLiteral("cgc_cpf"), QStringLiteral("inscricao_estadual_rg")).toLatin1() +
    ", fone_celular";
const TabelaPapel kFornecedor{Papel::Fornecedor, "tavro_mat.fornecedor", "codigo_fornecedor", kColunasFornecedor.constData()};
const TabelaPapel kRepresentante{Papel::Representante, "tavro_fin.representante", "codigo_representante",
                                 kColunasRepresentante.constData()};

// A new row of the member: the keys a screen's new-row handler would give.
void NovaLinha(TQuery* q, const TabelaPapel& t, int id)
{
    // The supplier's and the agent's rows get no key here: their code is left empty so that the
    // save has to fill it, which is the rule their tests check.
    q->Append();
    if (t.papel == Papel::Cooperado || t.papel == Papel::Assessor)
        q->FieldByName(QString::fromLatin1(t.chave))->SetAsInteger(id);
    if (t.papel == Papel::Cooperado)
        q->FieldByName(QStringLiteral("codigo_cooperado"))->SetAsInteger(id);
}

}  // namespace

// Follows each member from an appended row to the commit. value() reads inside the panel's
// transaction and committed() from outside it, so the same row counts as there for one and absent
// for the other until Commit().
TEST_F(GravaPapelTest, EachMemberStoresItsRowAndOneLinkInsideThePanelsTransaction)
{
    int id = 300;
    for (const TabelaPapel& t : {kCooperado, kAssessor, kFornecedor, kRepresentante}) {
        SCOPED_TRACE(t.tabela);
        ++id;
        entidade(id, QStringLiteral("J"), QStringLiteral("11222333000181"), QStringLiteral("FRIGORIFICO"));
        database->Commit();
        abre(id);
        TQuery* q = dataset(t);
        NovaLinha(q, t, id);
        ASSERT_TRUE(roda([&] { EXPECT_TRUE(salva()); }));
        EXPECT_EQ(q->State(), dsBrowse);
        EXPECT_FALSE(q->UpdatesPending());
        EXPECT_EQ(links(id, t.papel), 1);
        // The entity has just this one link, so its id must equal the last number the sequence
        // gave out; an id made any other way would differ.
        EXPECT_EQ(value(QStringLiteral(
                            "SELECT id_relacionamento_entidade FROM tavro_ven.relacionamento_entidade WHERE id_entidade = %1")
                            .arg(id))
                      .toLongLong(),
                  value(QStringLiteral("SELECT last_value FROM tavro_ven.sq_relacionamento_entidade")).toLongLong())
            << "the link's id is the sequence's";
        EXPECT_EQ(
            value(QStringLiteral("SELECT id_entidade FROM %1 WHERE id_entidade = %2").arg(QString::fromLatin1(t.tabela)).arg(id))
                .toInt(),
            id);
        EXPECT_EQ(
            committed(QStringLiteral("SELECT count(*) FROM %1 WHERE id_entidade = %2").arg(QString::fromLatin1(t.tabela)).arg(id))
                .toInt(),
            0)
            << "the save commits nothing";
        // A second save of the same row makes no second link.
        q->Edit();
        ASSERT_TRUE(roda([&] { EXPECT_TRUE(salva()); }));
        EXPECT_EQ(links(id, t.papel), 1);
        // The panel's commit makes both rows seen by every connection.
        database->Commit();
        EXPECT_EQ(
            committed(QStringLiteral("SELECT count(*) FROM %1 WHERE id_entidade = %2").arg(QString::fromLatin1(t.tabela)).arg(id))
                .toInt(),
            1);
        EXPECT_EQ(committed(QStringLiteral("SELECT count(*) FROM tavro_ven.relacionamento_entidade WHERE id_entidade = %1 "
                                           "AND id_tipo_entidade = %2")
                                .arg(id)
                                .arg(chave(t.papel)))
                      .toInt(),
                  1);
        dono.reset();
        fecha();
    }
}

// Starts from a link without its role row, so the save has a row to insert but must find the link
// already there and leave the count at one.
TEST_F(GravaPapelTest, AnEntityThatHasTheLinkGetsNoSecondOne)
{
    entidade(310, QStringLiteral("F"), QStringLiteral("52998224725"));
    link(310, Papel::Cooperado);
    database->Commit();
    abre(310);
    TQuery* q = dataset(kCooperado);
    NovaLinha(q, kCooperado, 310);
    ASSERT_TRUE(roda([&] { salva(); }));
    EXPECT_EQ(links(310, Papel::Cooperado), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_coop.cooperado WHERE id_entidade = 310")).toInt(), 1);
}

// Each case breaks a later step than the one before: the post, the reading of the next link id,
// the link's insert. Whatever the step, the save must throw, leave the row open for typing and
// keep the transaction for its caller to end.
TEST_F(GravaPapelTest, AFailureBeforeTheLinkLeavesNoLinkAndTheRowInEdit)
{
    struct Caso {
        const char* nome;
        std::function<void(TQuery*, TGravaPapel&)> falha;
    };
    const Caso casos[] = {
        {"a refusal before the post", [](TQuery* q, TGravaPapel&) { q->BeforePost = [](TDataSet*) { Abort(); }; }},
        {"the next link id unreadable",
         [](TQuery*, TGravaPapel& g) {
             // The query still runs and returns a row, but its column is named OUTRO, so the
             // failure comes from reading the id and not from the statement.
             g.qryProxIdRelacEntidade->SQL().SetText(QStringLiteral("SELECT 1 \"OUTRO\" FROM DUAL"));
         }},
        {"the link refused by the database",
         [](TQuery*, TGravaPapel& g) {
             // The role type is fixed at -1 in place of its parameter, so the id is read normally
             // and the failure comes only at the insert itself.
             g.qryInsRelacEntidade->SQL().SetText(QStringLiteral(
                 "INSERT INTO TAVRO_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, ID_TIPO_ENTIDADE) "
                 "VALUES (:ID_RELACIONAMENTO_ENTIDADE, :ID_ENTIDADE, -1)"));
         }},
    };
    int id = 320;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++id;
        entidade(id, QStringLiteral("F"), QStringLiteral("52998224725"));
        database->Commit();
        abre(id);
        TQuery* q = dataset(kAssessor);
        NovaLinha(q, kAssessor, id);
        // Applied after dataset(), which renews grava, and after the row is appended, so only the
        // save meets the failure.
        c.falha(q, grava);
        EXPECT_THROW(salva(), Exception);
        EXPECT_TRUE(q->State() == dsEdit || q->State() == dsInsert) << int(q->State());
        // The id query has to be closed on the failure path too, including when it was opened and
        // its column could not be read.
        EXPECT_FALSE(grava.qryProxIdRelacEntidade->Active());
        EXPECT_EQ(links(id, Papel::Assessor), 0);
        EXPECT_EQ(
            committed(QStringLiteral("SELECT count(*) FROM tavro_pec.assessor_pecuario WHERE id_entidade = %1").arg(id)).toInt(),
            0);
        EXPECT_TRUE(database->InTransaction()) << "the save leaves the panel's transaction open";
        dono.reset();
        fecha();
        // Drops what the failed save left, so the next case starts with no open transaction; the
        // test is needed because closing the screen may have ended it already.
        if (database->InTransaction())
            database->Rollback();
    }
}

TEST_F(GravaPapelTest, TheSupplierTakesTheEntityCodeOnlyWhenNewAndItsColumnsOnEverySave)
{
    entidade(330, QStringLiteral("J"), QStringLiteral("11222333000181"), QStringLiteral("FRIGORIFICO NOVO"));
    entidade(331, QStringLiteral("J"), QStringLiteral("11444777000161"), QStringLiteral("FRIGORIFICO ANTIGO"));
    // The code 777 differs from the entity's 331, and the old name and city differ from the
    // entity's, so the final text shows which columns the save replaced and which it kept.
    exec(
        QStringLiteral("INSERT INTO tavro_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, cidade) "
                       "VALUES (777, 331, 'NOME VELHO', 'JOINVILLE')"));
    database->Commit();
    abre(330);
    TQuery* q = dataset(kFornecedor);
    // Appended without NovaLinha, with no code given: the 330 read back below can only have come
    // from the save.
    q->Append();
    ASSERT_TRUE(roda([&] { salva(); }));
    EXPECT_EQ(value(QStringLiteral("SELECT codigo_fornecedor FROM tavro_mat.fornecedor WHERE id_entidade = 330")).toInt(), 330);
    dono.reset();
    abre(331);
    q = dataset(kFornecedor);
    q->Edit();
    ASSERT_TRUE(roda([&] { salva(); }));
    // In PostgreSQL joining with a null gives null, so one column left empty makes the whole
    // comparison fail. 777 survives while JOINVILLE has become BLUMENAU.
    EXPECT_EQ(value(QStringLiteral("SELECT codigo_fornecedor || ' ' || razao_social || ' ' || cidade || ' ' || cgc || ' ' || "
                                   "inscricao_estadual || ' ' || nome_fantasia || ' ' || tipo_pessoa "
                                   "FROM tavro_mat.fornecedor WHERE id_entidade = 331"))
                  .toString(),
              QStringLiteral("777 FRIGORIFICO ANTIGO BLUMENAU 11444777000161 ISENTO FANTASIA J"));
}

// The customer's save writes the columns of the entity's copy map but those the detail screen's copy
// alone writes: these keep the row's values.
TEST_F(GravaPapelTest, TheCustomerRewritesTheCopiedColumnsButThoseOnlyTheDetailScreenWrites)
{
    entidade(335, QStringLiteral("J"), QStringLiteral("11222333000181"), QStringLiteral("FRIGORIFICO"));
    // Each value differs from the one in the customer's row below, so a column wrongly copied or
    // wrongly left alone shows up in the comparison.
    exec(
        QStringLiteral("UPDATE tavro_ven.entidade SET fone = '4733221100', caixa_postal = '55', e_mail = 'a@b.com', fax = '4733' "
                       "WHERE id_entidade = 335"));
    exec(
        QStringLiteral("INSERT INTO tavro_fin.cliente (codigo_cliente, id_entidade, tipo_pessoa, cgc, razao_social, cidade, "
                       "bairro, caixa_postal, e_mail, fax) VALUES (888, 335, 'F', 'CGC VELHO', 'NOME VELHO', 'JOINVILLE', "
                       "'BAIRRO VELHO', '9', 'velho@x', 'FAX VELHO')"));
    database->Commit();
    abre(335);
    // The columns the save must leave alone are listed too, so the update writes them back; they
    // keep their old values only if the save did not touch their fields. This table spells its
    // trade name column nome_fantazia.
    const TabelaPapel cliente{Papel::Cliente, "tavro_fin.cliente", "codigo_cliente",
                              "codigo_cliente, id_entidade, tipo_pessoa, cgc, inscricao_estadual, razao_social, nome_fantazia, "
                              "cep, endereco, numero, bairro, cidade, uf, caixa_postal, e_mail, fone, fax"};
    TQuery* q = dataset(cliente);
    ASSERT_EQ(q->State(), dsBrowse);
    ASSERT_TRUE(roda([&] { salva(); })) << "the customer's row is put into edit by the save";
    // After the code come the ten columns taken from the entity, then the five that stay as the
    // row had them, from cgc to fax.
    const struct {
        const char* coluna;
        const char* esperado;
    } casos[] = {
        {"codigo_cliente", "888"},  // not new: its code stays
        {"tipo_pessoa", "J"},
        {"inscricao_estadual", "ISENTO"},
        {"razao_social", "FRIGORIFICO"},
        {"nome_fantazia", "FANTASIA"},
        {"cep", "89010-025"},
        {"endereco", "RUA XV DE NOVEMBRO"},
        {"numero", "100"},
        {"cidade", "BLUMENAU"},
        {"uf", "SC"},
        {"fone", "4733221100"},
        {"cgc", "CGC VELHO"},
        {"bairro", "BAIRRO VELHO"},
        {"caixa_postal", "9"},
        {"e_mail", "velho@x"},
        {"fax", "FAX VELHO"},
    };
    // The cast to text lets numeric and text columns share one comparison, so the code 888 is
    // compared as "888".
    for (const auto& c : casos)
        EXPECT_EQ(value(QStringLiteral("SELECT %1::text FROM tavro_fin.cliente WHERE id_entidade = 335")
                            .arg(QString::fromLatin1(c.coluna)))
                      .toString()
                      .toStdString(),
                  c.esperado)
            << c.coluna;
}

TEST_F(GravaPapelTest, TheAgentKeepsItsCodeWhenAnotherAgentHoldsTheEntityCode)
{
    entidade(340, QStringLiteral("F"), QStringLiteral("52998224725"), QStringLiteral("AGENTE"));
    entidade(341, QStringLiteral("F"), QStringLiteral("11144477735"), QStringLiteral("OUTRO AGENTE"));
    entidade(342, QStringLiteral("F"), QStringLiteral("39053344705"), QStringLiteral("AGENTE NOVO"));
    exec(QStringLiteral("UPDATE tavro_ven.entidade SET celular = '47999990000' WHERE id_entidade = 340"));
    // Agent 555 belongs to entity 340, while the code 340 is already held by the agent of entity
    // 341. Giving the first agent its entity's code would therefore clash with the second.
    exec(QStringLiteral("INSERT INTO tavro_fin.representante (codigo_representante, id_entidade) VALUES (555, 340), (340, 341)"));
    database->Commit();
    abre(340);
    TQuery* q = dataset(kRepresentante);
    ASSERT_EQ(q->State(), dsBrowse);
    ASSERT_TRUE(roda([&] { salva(); })) << "the agent's row is put into edit by the save";
    EXPECT_EQ(value(QStringLiteral("SELECT codigo_representante || ' ' || razao_social || ' ' || fone_celular || ' ' || cgc_cpf "
                                   "FROM tavro_fin.representante WHERE id_entidade = 340"))
                  .toString(),
              QStringLiteral("555 AGENTE 47999990000 52998224725"));
    // Deletes the first agent's query, so q must be assigned again before its next use.
    dono.reset();
    // No agent holds the code of entity 342: its new agent takes it.
    abre(342);
    q = dataset(kRepresentante);
    q->Append();
    ASSERT_TRUE(roda([&] { salva(); }));
    EXPECT_EQ(value(QStringLiteral("SELECT codigo_representante FROM tavro_fin.representante WHERE id_entidade = 342")).toInt(),
              342);
}

TEST_F(GravaPapelTest, TheCloseQuestionAsksOnlyWhileEditedAndItsConditionHolds)
{
    entidade(350, QStringLiteral("F"), QStringLiteral("52998224725"));
    database->Commit();
    abre(350);
    TQuery* q = dataset(kCooperado);
    struct Caso {
        const char* nome;
        bool editando;
        bool condicao;
        bool pergunta;
    };
    // The order matters: the second case appends the row and Cancel leaves it open, so the third
    // finds it still being edited and differs from the second only in its condition.
    const Caso casos[] = {
        {"browsing", false, true, false},
        {"edited", true, true, true},
        {"edited, the condition false (a dismissed employee)", true, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.editando && q->State() == dsBrowse)
            NovaLinha(q, kCooperado, 350);
        if (c.pergunta)
            dialogs.expect(QStringLiteral("Deseja gravar os dados?"), Button::Cancel);
        bool fecha = true;
        bool gravou = false;
        // Only the dataset is filled in: the question looks at its state, and the saving is the
        // function passed beside it.
        TGravaPapel papel;
        papel.papel = q;
        // The save here only records that it was called. With Cancel, or with no question asked,
        // it must not run, so gravou has to stay false in all three cases.
        PerguntaGravar(
            papel, [&] { return gravou = true; }, fecha, [&] { return c.condicao; });
        EXPECT_TRUE(dialogs.verify());
        EXPECT_EQ(fecha, !c.pergunta) << "Cancel keeps the screen open";
        EXPECT_FALSE(gravou);
    }
}
