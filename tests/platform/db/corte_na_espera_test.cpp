// The ends of a session the loss tests make while its statement waits (tests/support/encerra_durante.h):
// the process is ended only at the statement meant; a wait at another one is never cut, the test is
// told at once where the process waited, and the session is ended once the action has returned.

#include "support/encerra_durante.h"
#include "support/testdb.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace {

struct Caso {
    const char* nome;
    bool trava;          // this object holds the lock of public.lida, else espera() holds the write
    const char* trecho;  // the statement meant
    const char* acao;    // what the session runs
    bool encerrada;      // the session was ended at it
    const char* falha;   // what the test is told, when it was not
    const char* fim;     // how the statement ended, when it was not ended: "" ran, else its error's start
};
const Caso kCasos[] = {
    {"waiting for the lock at the statement meant", true, "FROM public.lida", "SELECT count(*) FROM public.lida", true, "", ""},
    {"waiting for the lock at another statement", true, "FROM public.outra", "SELECT count(*) FROM public.lida", false,
     "was not ended: it is waiting for \"relation\" at \"SELECT count(*) FROM public.lida\", not at \"FROM public.outra\"", ""},
    {"held by espera() at the write meant", false, "INSERT public.escrita", "INSERT INTO public.escrita VALUES (1)", true, "",
     ""},
    {"held by espera() at another write", false, "UPDATE public.escrita", "INSERT INTO public.escrita VALUES (1)", false,
     "(INSERT public.escrita), not at \"UPDATE public.escrita\" (its statement cancelled)",
     "ERROR:  canceling statement due to user request"},
    {"the action ended without the statement", false, "INSERT public.escrita", "SELECT 1", false, "the action ended, process",
     ""},
};

TEST(CorteNaEspera, TheSessionIsEndedOnlyAtTheStatementMeant)
{
    tavro::test::FreshDatabase fresh;
    fresh.runAsOwner(QStringLiteral("CREATE TABLE public.lida (id int)"));
    fresh.runAsOwner(QStringLiteral("CREATE TABLE public.outra (id int)"));
    fresh.runAsOwner(QStringLiteral("CREATE TABLE public.escrita (id int)"));
    fresh.runAsOwner(tavro::test::FuncaoEspera());
    fresh.runAsOwner(tavro::test::GatilhoEspera(QStringLiteral("INSERT"), QStringLiteral("public.escrita")));
    const QString connInfo = fresh.connInfo();
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nome);
        PGconn* sessao = PQconnectdb(connInfo.toUtf8().constData());
        ASSERT_EQ(PQstatus(sessao), CONNECTION_OK) << PQerrorMessage(sessao);
        const int pid = PQbackendPID(sessao);
        const QString trecho = QString::fromLatin1(c.trecho);
        auto corte = c.trava ? tavro::test::EncerraQuandoEsperar(
                                   connInfo, pid, QStringLiteral("LOCK TABLE public.lida IN ACCESS EXCLUSIVE MODE"), trecho)
                             : tavro::test::EncerraQuandoDormir(connInfo, pid, trecho);
        ASSERT_TRUE(PQsendQuery(sessao, c.acao)) << PQerrorMessage(sessao);
        QString erro;
        while (PGresult* r = PQgetResult(sessao)) {
            if (PQresultStatus(r) != PGRES_TUPLES_OK && PQresultStatus(r) != PGRES_COMMAND_OK)
                erro = QString::fromUtf8(PQresultErrorMessage(r));
            PQclear(r);
        }
        const bool viva = PQstatus(sessao) == CONNECTION_OK;
        bool encerrou = false;
        if (*c.falha)
            EXPECT_NONFATAL_FAILURE(encerrou = corte.join(), c.falha);
        else
            encerrou = corte.join();
        EXPECT_EQ(encerrou, c.encerrada);
        EXPECT_EQ(viva, !c.encerrada);
        if (c.encerrada)
            EXPECT_FALSE(erro.isEmpty());
        else if (*c.fim)
            EXPECT_TRUE(erro.startsWith(QString::fromLatin1(c.fim))) << erro.toStdString();
        else
            EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
        // Not ended at the statement meant, the session is ended once the action has returned.
        PGresult* depois = PQexec(sessao, "SELECT 1");
        EXPECT_NE(PQresultStatus(depois), PGRES_TUPLES_OK);
        PQclear(depois);
        PQfinish(sessao);
    }
}

}  // namespace
