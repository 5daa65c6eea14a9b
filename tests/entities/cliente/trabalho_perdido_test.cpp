// The work of the entity detail screen's transaction outside the datasets, the entity's name changed
// beside it, when the transaction is lost with the connection: a role removed (every role; the
// rancher's special regime with it) and the registry's record of a new firm's customer save. After
// the host's reopen the same save stores all of it once; when the new session refuses part of it
// (another session changed the rows meanwhile) none of it is stored and the box names what to do
// again. Each of those actions lost at one of its own statements leaves none of it, and done again
// stores it once.

#include "cliente_fixture.h"

#include "support/encerra_durante.h"
#include "support/fecho_perda.h"
#include "platform/ui/dbcontrols.h"

#include <QTest>
#include "platform/db/errors.h"

#include <functional>
#include <string>

using namespace tavro::entities;
using clientetest::ClienteTest;
using clientetest::SefazCliente;
using tavro::ui::Button;
using tavro::ui::TForm;

namespace {

class TrabalhoPerdidoTest : public ClienteTest {
protected:
    TrabalhoPerdidoTest() { balconista = true; }
    QString nome(int id)
    {
        return committed(QStringLiteral("SELECT nome FROM tavro_ven.entidade WHERE id_entidade = %1").arg(id)).toString();
    }
    int regime(int id)
    {
        return committed(QStringLiteral("SELECT regime_especial FROM tavro_ven.entidade WHERE id_entidade = %1").arg(id)).toInt();
    }
    int conta(const QString& sql) { return committed(QStringLiteral("SELECT count(*) FROM ") + sql).toInt(); }
    int links(int id, Papel papel)
    {
        return conta(QStringLiteral("tavro_ven.relacionamento_entidade WHERE id_entidade = %1 AND id_tipo_entidade = %2")
                         .arg(id)
                         .arg(chave(papel)));
    }
    // A valid CNPJ made from n.
    static QString cnpj(int n)
    {
        QString d = QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')) + QStringLiteral("0001");
        for (const int k : {12, 13}) {
            int soma = 0;
            for (int i = 0; i < k; ++i)
                soma += d[i].digitValue() * ((k - i - 1) % 8 + 2);
            const int r = soma % 11;
            d += QString::number(r < 2 ? 0 : 11 - r);
        }
        return d;
    }
    void nomeNovo()
    {
        detalhe->qryEntidade->Edit();
        detalhe->qryEntidade->FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("DEPOIS"));
    }
};

// A role removed on the panel, then the name typed; the server ends the session (before the save, or
// while it writes the name) and the "Grava" says the loss. After the reopen the same "Grava" and "Sair" store the name and the removal
// (the rancher's regime cleared), once. When another session removed the link meanwhile, that
// "Grava" stores nothing, says which removals to do again, and the role stays as it was.
TEST_F(TrabalhoPerdidoTest, ARoleRemovedInTheLostTransactionIsStoredWithTheNameOrNothingIsAndTheClerkIsTold)
{
    comoDono(
        tavro::test::FuncaoEspera().replace(QStringLiteral("CREATE FUNCTION"), QStringLiteral("CREATE OR REPLACE FUNCTION")));
    database->Commit();
    for (int i = 0; i < kPapeis; ++i) {
        const TPapelInfo& info = Papeis()[i];
        for (const int caso : {0, 1, 2}) {
            const bool recusa = caso == 1;
            const bool naEscrita = caso == 2;  // the loss met at the save's write of the name
            SCOPED_TRACE(std::string(info.coluna) + (recusa      ? ", the link removed by another session"
                                                     : naEscrita ? ", lost at the name's write"
                                                                 : ""));
            const int id = 800 + 3 * i + caso;
            entidade(id, QStringLiteral("F"), cpf(id), QStringLiteral("ANTES"));
            papel(id, info.papel);
            exec(QStringLiteral("UPDATE tavro_ven.entidade SET regime_especial = 1 WHERE id_entidade = %1").arg(id));
            // Only the save's write of the name waits: the removal's own writes go through.
            if (naEscrita)
                comoDono(
                    QStringLiteral("CREATE TRIGGER espera BEFORE UPDATE ON tavro_ven.entidade FOR EACH ROW WHEN "
                                   "(NEW.nome = 'DEPOIS') EXECUTE FUNCTION public.espera()"));
            database->Commit();
            const QString linha = QStringLiteral("%1 WHERE id_entidade = %2").arg(QString::fromLatin1(info.tabela)).arg(id);
            const bool comRegime = info.papel == Papel::Pecuarista;
            abre(id);
            detalhe->rbTipos[i]->setChecked(true);
            dialogs.expect(QString::fromUtf8(info.pergunta), Button::Yes);
            detalhe->bbDelTipoEntidade->click();
            nomeNovo();
            dialogs.expect(ConnectionLostText(), Button::OK);
            if (naEscrita) {
                const int pid = backendPid();
                auto encerra = tavro::test::EncerraQuandoDormir(db->connInfo(), pid, QStringLiteral("UPDATE tavro_ven.entidade"));
                detalhe->B_Grava->click();
                encerra.join();
                execOutside(QStringLiteral("DROP TRIGGER espera ON tavro_ven.entidade"));
            } else {
                encerraSessao();
                detalhe->B_Grava->click();
            }
            ASSERT_TRUE(dialogs.verify());
            if (recusa)
                execOutside(QStringLiteral("DELETE FROM tavro_ven.relacionamento_entidade WHERE id_entidade = %1").arg(id));
            reconecta();
            ForgetShownConnectionLosses();
            const qsizetype desde = dialogs.seen().size();
            if (recusa)
                dialogs.expect(ConnectionLostText(), Button::OK);
            detalhe->B_Grava->click();
            ASSERT_TRUE(dialogs.verify());
            EXPECT_EQ(caixasDesde(desde), recusa ? 1 : 0);
            if (recusa) {
                const QString texto = dialogs.last().text;
                for (const QString& tabela :
                     {QString::fromLatin1(info.tabela), QStringLiteral("TAVRO_VEN.RELACIONAMENTO_ENTIDADE")})
                    EXPECT_TRUE(texto.contains(QStringLiteral("- exclusão de 1 registro(s) em ") + tabela))
                        << texto.toStdString();
                EXPECT_EQ(texto.contains(QStringLiteral("- alteração de 1 registro(s) em TAVRO_VEN.ENTIDADE")), comRegime)
                    << texto.toStdString();
                EXPECT_EQ(nome(id), QStringLiteral("ANTES"));
                EXPECT_EQ(conta(linha), 1) << "the role stays";
                EXPECT_EQ(regime(id), 1);
                dialogs.expect(QStringLiteral("Deseja gravar os dados?"), Button::No);
            }
            detalhe->B_Sair->click();
            ASSERT_TRUE(dialogs.verify());
            EXPECT_FALSE(detalhe->isVisible());
            EXPECT_EQ(nome(id), recusa ? QStringLiteral("ANTES") : QStringLiteral("DEPOIS"));
            EXPECT_EQ(conta(linha), recusa ? 1 : 0);
            EXPECT_EQ(links(id, info.papel), 0);
            EXPECT_EQ(regime(id), comRegime && !recusa ? 0 : 1);
            fecha();
        }
    }
}

// A role removed on the panel while the server ends the session at one of the removal's statements
// (the role's row, its link, the rancher's special regime): the box says the loss and the role stays
// shown. After the reopen, the removal done again as the box says and the name saved store the whole
// removal once; the name saved without the removal stores none of it (never the row without its
// link, nor the regime cleared with the role kept).
TEST_F(TrabalhoPerdidoTest, ARemovalLostAtAnyOfItsStatementsLeavesNoneOfItAndDoneAgainIsStoredWhole)
{
    comoDono(
        tavro::test::FuncaoEspera().replace(QStringLiteral("CREATE FUNCTION"), QStringLiteral("CREATE OR REPLACE FUNCTION")));
    database->Commit();
    struct Passo {
        const char* nome;
        const char* evento;
        const char* tabela;  // nullptr: the role's own table
        bool soPecuarista;
    };
    const Passo passos[] = {
        {"the role's row", "DELETE", nullptr, false},
        {"the link", "DELETE", "tavro_ven.relacionamento_entidade", false},
        {"the special regime", "UPDATE", "tavro_ven.entidade", true},
    };
    int id = 900;
    for (int i = 0; i < kPapeis; ++i) {
        const TPapelInfo& info = Papeis()[i];
        const bool pecuarista = info.papel == Papel::Pecuarista;
        for (const Passo& passo : passos) {
            if (passo.soPecuarista && !pecuarista)
                continue;
            for (const bool refaz : {true, false}) {
                SCOPED_TRACE(std::string(info.coluna) + ", lost at " + passo.nome +
                             (refaz ? ", the removal done again" : ", only the name saved"));
                ++id;
                entidade(id, QStringLiteral("F"), cpf(id), QStringLiteral("ANTES"));
                papel(id, info.papel);
                exec(QStringLiteral("UPDATE tavro_ven.entidade SET regime_especial = 1 WHERE id_entidade = %1").arg(id));
                const QString tabela = QString::fromLatin1(passo.tabela ? passo.tabela : info.tabela);
                // A statement trigger: it holds the statement also when it finds no row.
                comoDono(
                    QStringLiteral("CREATE TRIGGER espera BEFORE %1 ON %2 FOR EACH STATEMENT EXECUTE FUNCTION public.espera()")
                        .arg(QString::fromLatin1(passo.evento), tabela));
                database->Commit();
                const QString linha = QStringLiteral("%1 WHERE id_entidade = %2").arg(QString::fromLatin1(info.tabela)).arg(id);
                const int linhas = conta(linha);
                abre(id);
                detalhe->rbTipos[i]->setChecked(true);
                dialogs.expect(QString::fromUtf8(info.pergunta), Button::Yes);
                dialogs.expect(ConnectionLostText(), Button::OK);
                const int pid = backendPid();
                auto encerra = tavro::test::EncerraQuandoDormir(db->connInfo(), pid,
                                                                QString::fromLatin1(passo.evento) + QLatin1Char(' ') + tabela);
                detalhe->bbDelTipoEntidade->click();
                encerra.join();
                execOutside(QStringLiteral("DROP TRIGGER espera ON %1").arg(tabela));
                ASSERT_TRUE(dialogs.verify());
                EXPECT_TRUE(detalhe->cbTipos[i]->isChecked()) << "the role is still shown";
                reconecta();
                ForgetShownConnectionLosses();
                const qsizetype desde = dialogs.seen().size();
                if (refaz) {
                    dialogs.expect(QString::fromUtf8(info.pergunta), Button::Yes);
                    detalhe->rbTipos[i]->setChecked(true);
                    detalhe->bbDelTipoEntidade->click();
                }
                nomeNovo();
                detalhe->B_Grava->click();
                detalhe->B_Sair->click();
                ASSERT_TRUE(dialogs.verify());
                tavro::test::ConfereCaixaDaPerda(dialogs, desde);
                EXPECT_FALSE(detalhe->isVisible());
                EXPECT_EQ(nome(id), QStringLiteral("DEPOIS"));
                EXPECT_EQ(conta(linha), refaz ? 0 : linhas);
                EXPECT_EQ(links(id, info.papel), refaz ? 0 : 1);
                EXPECT_EQ(regime(id), pecuarista && refaz ? 0 : 1);
                fecha();
            }
        }
    }
}

// A new firm's customer saved on the customer screen, the registry's record of its query written
// with it and the entity's name typed before: the host opens its connection again before the
// panel's commit, which stores the name, the customer, its link and the record once. When another
// session took the customer's code meanwhile, the panel says nothing of the work was stored and which
// inclusions to do again, and none of it is stored (the panel keeps what was typed for the next
// "Detalhe").
TEST_F(TrabalhoPerdidoTest, TheRegistrysRecordOfANewCustomerIsStoredWithTheNameOrNothingIsAndTheClerkIsTold)
{
    RegistraTela(QStringLiteral("TF_SEFAZ"), [](QWidget* owner) -> TForm* { return TForm::Create<SefazCliente>(owner); });
    entidade(830, QStringLiteral("F"), cpf(830), QStringLiteral("OUTRA"));
    database->Commit();
    for (const bool recusa : {false, true}) {
        SCOPED_TRACE(recusa ? "the customer's code taken by another session" : "nothing else changed");
        const int id = recusa ? 821 : 820;
        entidade(id, QStringLiteral("J"), recusa ? QStringLiteral("45723174000110") : QStringLiteral("11222333000181"),
                 QStringLiteral("ANTES"));
        database->Commit();
        abre(id);
        nomeNovo();
        abreCliente([&](TF_Entidade2_Cliente& c) {
            define(c, "CODIGO_SITUACAO", 1);
            EXPECT_TRUE(grava(c));
            reconecta();
            if (recusa) {
                execOutside(QStringLiteral("INSERT INTO tavro_fin.cliente (codigo_cliente, id_entidade, razao_social, cgc) "
                                           "VALUES (%1, 830, 'OUTRA', 'X')")
                                .arg(id));
                dialogs.expect(ConnectionLostText(), Button::OK);
            }
        });
        ASSERT_TRUE(dialogs.verify());
        const QString ocorrencias =
            QStringLiteral("tavro_fin.ocorrencia_cliente WHERE codigo_cliente = %1 AND tipo_consulta = 'Z'").arg(id);
        if (recusa) {
            const QString texto = dialogs.last().text;
            for (const char* tabela :
                 {"TAVRO_FIN.CLIENTE\n", "TAVRO_FIN.OCORRENCIA_CLIENTE", "TAVRO_VEN.RELACIONAMENTO_ENTIDADE"})
                EXPECT_TRUE(texto.contains(QStringLiteral("- inclusão de 1 registro(s) em ") + QString::fromLatin1(tabela)))
                    << texto.toStdString();
        }
        EXPECT_EQ(nome(id), recusa ? QStringLiteral("ANTES") : QStringLiteral("DEPOIS"));
        EXPECT_EQ(conta(QStringLiteral("tavro_fin.cliente WHERE id_entidade = %1").arg(id)), recusa ? 0 : 1);
        EXPECT_EQ(links(id, Papel::Cliente), recusa ? 0 : 1);
        EXPECT_EQ(conta(ocorrencias), recusa ? 0 : 1);
        fecha();
    }
}

// A new firm's customer saved while the server ends the session at one of the save's writes (the
// row, its link, the registry's record, the block history of a firm the registry says inactive, the
// request of the credit limit typed):
// the box says the loss and the screen stays as typed; after the reopen the same "Grava" stores
// each of them once, and the panel's commit keeps them.
TEST_F(TrabalhoPerdidoTest, ANewFirmsCustomerLostAtAnyOfItsWritesIsStoredOnceByTheSameSave)
{
    RegistraTela(QStringLiteral("TF_SEFAZ"), [](QWidget* owner) -> TForm* { return TForm::Create<SefazCliente>(owner); });
    comoDono(
        tavro::test::FuncaoEspera().replace(QStringLiteral("CREATE FUNCTION"), QStringLiteral("CREATE OR REPLACE FUNCTION")));
    database->Commit();
    const struct {
        const char* nome;
        const char* tabela;
        bool inativa;
        bool credito;  // a credit limit typed: the save asks for it
    } escritas[] = {
        {"the row", "tavro_fin.cliente", false, true},
        {"the link", "tavro_ven.relacionamento_entidade", false, false},
        {"the registry's record", "tavro_fin.ocorrencia_cliente", false, true},
        {"the block history", "tavro_fin.historico_bloqueio_cliente", true, false},
        {"the credit request", "tavro_fin.limite_solicitacao", false, true},
    };
    int id = 840;
    for (const auto& e : escritas) {
        SCOPED_TRACE(e.nome);
        ++id;
        SefazCliente::situacao = e.inativa ? QStringLiteral("0") : QStringLiteral("1");
        const QString tabela = QString::fromLatin1(e.tabela);
        entidade(id, QStringLiteral("J"), cnpj(id), QStringLiteral("FIRMA"));
        comoDono(tavro::test::GatilhoEspera(QStringLiteral("INSERT"), tabela));
        database->Commit();
        abre(id);
        bool ficou = false;
        bool saiu = false;
        abreCliente([&](TF_Entidade2_Cliente& c) {
            define(c, "CODIGO_SITUACAO", 1);
            if (e.credito) {
                auto* limite = qobject_cast<tavro::ui::TDBEdit*>(c.Controle(QStringLiteral("DBE_LimiteCliente")));
                limite->setEnabled(true);
                QTest::keyClicks(limite, QStringLiteral("750"));
                limite->UpdateRecord();
            }
            dialogs.expect(ConnectionLostText(), Button::OK);
            const int pid = backendPid();
            auto encerra = tavro::test::EncerraQuandoDormir(db->connInfo(), pid, QStringLiteral("INSERT ") + tabela);
            c.B_Grava->click();
            encerra.join();
            execOutside(QStringLiteral("DROP TRIGGER espera ON ") + tabela);
            EXPECT_TRUE(dialogs.verify());
            ficou = c.isVisible() && c.ModalResult() != tavro::ui::mrOk;
            reconecta();
            const qsizetype desde = dialogs.seen().size();
            c.B_Grava->click();
            EXPECT_EQ(caixasDesde(desde), 0);
            saiu = c.ModalResult() == tavro::ui::mrOk;
        });
        ASSERT_TRUE(dialogs.verify());
        EXPECT_TRUE(ficou);
        EXPECT_TRUE(saiu);
        EXPECT_EQ(conta(QStringLiteral("tavro_fin.cliente WHERE id_entidade = %1").arg(id)), 1);
        EXPECT_EQ(links(id, Papel::Cliente), 1);
        EXPECT_EQ(conta(QStringLiteral("tavro_fin.ocorrencia_cliente WHERE codigo_cliente = %1 AND tipo_consulta = 'Z'").arg(id)),
                  1);
        EXPECT_EQ(conta(QStringLiteral("tavro_fin.historico_bloqueio_cliente WHERE codigo_cliente = %1").arg(id)),
                  e.inativa ? 1 : 0);
        EXPECT_EQ(conta(QStringLiteral("tavro_fin.limite_solicitacao WHERE codigo_cliente = %1").arg(id)), e.credito ? 1 : 0);
        fecha();
    }
    SefazCliente::situacao = QStringLiteral("1");
}

}  // namespace
