// The print run's kernels on a minimal family (one page per note, its number on the first line):
// the steps of each report in their order, each seen from another session as it happens: the
// numbers read under the sequence lock, committed before the pages go out, the printed mark only
// after them; what a failed output, a cut text, a narrow carriage, a refusal, a preview, a
// cancelled set-up and an empty selection leave, and the numbers a run's previews show one after the other.

#include "platform/core/exceptions.h"
#include "platform/report/rdprint.h"
#include "platform/report/refusals.h"
#include "platform/ui/scripted_dialogs.h"
#include "printing/common/corrida.h"
#include "printing/common/fixture_base.h"
#include "printing/common/numeracao.h"
#include "printing/common/registro.h"

#include <QSqlError>
#include <QSqlQuery>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace tavro::printing;

// A note of the case; company 1 has a sequence row, company 2 none.
struct Nota {
    int numero = 0;  // 0: none yet
    char situacao = 'G';
    double empresa = 1;
    bool cortada = false;   // its page holds a text past the printer's carriage
    bool recusada = false;  // refused once numbered
};
const Nota kNova{};
const Nota kCortada{.cortada = true};
const Nota kRecusada{.recusada = true};
const Nota kSemSequencia{.empresa = 2};

enum class Saida {
    Imprime,        // printed at once
    Falha,          // the printer fails while it takes the pages
    Previa,         // previewed and closed
    PreviaImprime,  // previewed, then printed from the preview
    Cancela,        // the set-up cancelled
};

struct Relatorio {
    std::vector<int> notas;  // the selection: positions in the case's notes, from 1
    Saida saida = Saida::Imprime;
    const char* erro = nullptr;    // what the report raises; "aborta": the silent abort
    const char* antes = nullptr;   // run by another session before the report
    const char* recusa = nullptr;  // the refusal (or warning) shown
    int carro = 0;                 // the printer's carriage in inches; 0: unset
};

// The scripted dialogs, each message shown an event of the run.
class Mensagens : public tavro::ui::DialogService {
public:
    Mensagens(DialogService& base, std::function<void(const QString&)> mostrada) : m_base(base), m_mostrada(std::move(mostrada))
    {
    }
    int message(const tavro::ui::MessageRequest& r) override
    {
        m_mostrada(r.text);
        return m_base.message(r);
    }
    std::optional<QString> input(const tavro::ui::InputRequest& r) override { return m_base.input(r); }
    std::optional<QString> openFile(const tavro::ui::FileRequest& r) override { return m_base.openFile(r); }
    tavro::ui::PrintAnswer print(const tavro::ui::PrintRequest& r) override { return m_base.print(r); }

private:
    DialogService& m_base;
    std::function<void(const QString&)> m_mostrada;
};

class Corrida : public printing_test::Fixture {
protected:
    Corrida()
        : fora(fresh.open(QStringLiteral("fora"))),
          mensagens(dialogs, [this](const QString& texto) { evento("mensagem " + texto.toStdString()); }),
          comMensagens(mensagens)
    {
    }

    QString foraTexto(const QString& sql)
    {
        QSqlQuery q(fora);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        QStringList linhas;
        while (q.next())
            linhas << q.value(0).toString();
        return linhas.join(QLatin1Char(' '));
    }
    // What another session sees: company 1's last number, each note's number ("-": none) and
    // situation, and "trava" while a session holds the sequence lock.
    std::string visto()
    {
        QString s = foraTexto("SELECT sequencia_nota::text FROM tavro_mat.nota_saida_sequencia WHERE codigo_empresa = 1");
        s += QLatin1Char(' ') + foraTexto(
                                    "SELECT coalesce(nota_saida::text, '-') || situacao FROM tavro_mat.nota_saida "
                                    "ORDER BY sequencial_nota_saida");
        if (foraTexto("SELECT count(*) FROM pg_locks WHERE relation = 'tavro_mat.nota_saida_sequencia'::regclass "
                      "AND database = (SELECT oid FROM pg_database WHERE datname = current_database()) "
                      "AND mode = 'ExclusiveLock' AND granted AND pid <> pg_backend_pid()") != QLatin1String("0"))
            s += QStringLiteral(" trava");
        return s.toStdString();
    }
    void evento(const std::string& nome) { eventos.push_back(nome + ": " + visto()); }
    // The numbers on the pages of the report going out.
    std::string numeros()
    {
        std::string s;
        const tavro::report::ReportDocument& d = rd.Documento();
        for (int p = 0; p < int(d.pages.size()); ++p)
            s += ' ' + printing_test::line(d, p, 1).trimmed().toStdString();
        return s;
    }

    // The company's next number as stored, each reading an event.
    std::function<double(double)> le()
    {
        return [this](double empresa) {
            const double proxima = ProximoNumeroNota(empresa);
            evento("le " + std::to_string(int(proxima)));
            return proxima;
        };
    }

    void arranja(const std::vector<Nota>& casoNotas)
    {
        notas = casoNotas;
        eventos.clear();
        exec("DELETE FROM tavro_mat.nota_saida");
        exec("UPDATE tavro_mat.nota_saida_sequencia SET sequencia_nota = 100");
        for (size_t i = 0; i < notas.size(); ++i)
            exec(QString("INSERT INTO tavro_mat.nota_saida (sequencial_nota_saida, nota_saida, situacao, codigo_empresa) "
                         "VALUES (%1, %2, '%3', %4)")
                     .arg(i + 1)
                     .arg(notas[i].numero ? QString::number(notas[i].numero) : QStringLiteral("NULL"))
                     .arg(QLatin1Char(notas[i].situacao))
                     .arg(notas[i].empresa));
    }

    // One report of the run on the selected notes: a note printed before keeps its number and is
    // not recorded again; any other keeps the number it holds or takes the next one, and the
    // company's last number moves up to it.
    void relatorio(const Relatorio& r, Numerador& previa)
    {
        const bool emPrevia = r.saida == Saida::Previa || r.saida == Saida::PreviaImprime;
        expectSetup(r.saida != Saida::Cancela, emPrevia);
        if (r.recusa)
            dialogs.expect(QString::fromUtf8(r.recusa), tavro::ui::Button::OK);
        output.onPrint = [&] {
            evento("imprime" + numeros());
            if (r.saida == Saida::Falha)
                throw Exception("A impressora não respondeu.");
        };
        output.onPreview = [&] {
            evento("previa" + numeros());
            return r.saida == Saida::PreviaImprime;
        };
        rd.OpcoesPreview.Preview = false;
        using tavro::report::PrinterSettings;
        struct Volta {
            PrinterSettings antes = PrinterSettings::current();
            ~Volta() { PrinterSettings::setCurrent(antes); }
        } volta;
        if (r.carro) {
            PrinterSettings carro = volta.antes;
            carro.carriage = r.carro * tavro::report::kPaperUnitsPerInch;
            PrinterSettings::setCurrent(carro);
        }
        tavro::printing::Corrida corrida;
        corrida.pagina.linhas = 6;
        corrida.seleciona = [&] { return !r.notas.empty(); };
        if (!PreparaCorrida(rd, corrida))
            return;
        std::vector<double> registradas;
        EtapasRegistro etapas;
        etapas.monta = [&](bool numera) {
            registradas.clear();
            Numerador impressao(true, {}, le());
            Numerador& numerador = numera ? impressao : previa;
            for (size_t i = 0; i < r.notas.size(); ++i) {
                const double sequencial = r.notas[i];
                const Nota& n = notas.at(r.notas[i] - 1);
                const Estado estado = EstadoAtual(sequencial, numera);
                double numero = estado.numero;
                if (estado.situacao != QLatin1String("I")) {
                    if (numero <= 0) {
                        // The number and the company's last one stored at once, in a preview too:
                        // its transaction is rolled back.
                        numero = numerador.proximo(n.empresa);
                        auto q = NovaQuery({"UPDATE tavro_mat.nota_saida SET nota_saida = :numero",
                                            " WHERE sequencial_nota_saida = :sequencial"});
                        q->ParamByName("numero").SetAsFloat(numero);
                        q->ParamByName("sequencial").SetAsFloat(sequencial);
                        q->ExecSQL();
                        GravaUltimoNumero(n.empresa, numero);
                    } else {
                        // A number kept is written as the last one too, under the lock.
                        numerador.bloqueia();
                        numerador.guarda(n.empresa, numero);
                    }
                    registradas.push_back(sequencial);
                }
                if (n.recusada)
                    Recusa(QStringLiteral("A nota %1 foi recusada.").arg(sequencial), sequencial);
                if (i > 0)
                    rd.NovaPagina();
                rd.Imp(1, 1, QString::number(numero));
                if (n.cortada)
                    rd.Imp(2, 76, QStringLiteral("PASSA DO CARRO"));
            }
        };
        etapas.confirmado = [&] { evento("confirmado"); };
        etapas.marca = [&] {
            evento("marca");
            for (double sequencial : registradas) {
                auto q = NovaQuery({"UPDATE tavro_mat.nota_saida SET situacao = 'I' WHERE sequencial_nota_saida = :sequencial"});
                q->ParamByName("sequencial").SetAsFloat(sequencial);
                q->ExecSQL();
            }
        };
        ImprimeRegistrando(rd, etapas);
    }

    QSqlDatabase fora;
    Mensagens mensagens;
    tavro::ui::ScopedDialogs comMensagens;
    TRDprint rd;
    std::vector<Nota> notas;
    std::vector<std::string> eventos;
};

struct Caso {
    const char* nome;
    std::vector<Nota> notas;
    std::vector<Relatorio> relatorios;
    std::vector<std::string> eventos;  // each step with what another session saw then
    const char* fim;                   // what it sees after the run
};

constexpr const char* kAvisoCorte =
    "O texto \"PASSA DO CARRO\" da página 2, linha 2, coluna 76 foi cortado pela impressora: \"DO CARRO\", da coluna 82 "
    "em diante, passou do carro, de 8 polegadas (o padrão para esta página; TAVRO_PRINTER_CARRIAGE não definido).";

const Caso kCasos[] = {
    {"two new notes printed at once",
     {kNova, kNova},
     {{{1, 2}}},
     {"le 101: 100 -G -G trava", "le 102: 100 -G -G trava", "confirmado: 102 101G 102G", "imprime 101 102: 102 101G 102G",
      "marca: 102 101G 102G"},
     "102 101I 102I"},
    {"the output fails: printed again, the note keeps its number after another session numbered on",
     {kNova},
     {{{1}, Saida::Falha, "A impressora não respondeu."},
      {{1}, Saida::Imprime, nullptr, "UPDATE tavro_mat.nota_saida_sequencia SET sequencia_nota = 150"}},
     {"le 101: 100 -G trava", "confirmado: 101 101G", "imprime 101: 101 101G", "confirmado: 150 101G", "imprime 101: 150 101G",
      "marca: 150 101G"},
     "150 101I"},
    {"a note printed before and one numbered before keep their numbers; the last number stays",
     {{.numero = 90, .situacao = 'I'}, {.numero = 95}, kNova},
     {{{1, 2, 3}}},
     {"le 101: 100 90I 95G -G trava", "confirmado: 101 90I 95G 101G", "imprime 90 95 101: 101 90I 95G 101G",
      "marca: 101 90I 95G 101G"},
     "101 90I 95I 101I"},
    {"a number kept above the last one: previewed and printed, the next note follows it",
     {{.numero = 120}, kNova},
     {{{1, 2}, Saida::PreviaImprime}},
     {"le 101: 100 120G -G", "previa 120 121: 100 120G -G", "le 121: 100 120G -G trava", "confirmado: 121 120G 121G",
      "imprime 120 121: 121 120G 121G", "marca: 121 120G 121G"},
     "121 120I 121I"},
    {"the run's previews number one after the other and record nothing",
     {kNova, kNova},
     {{{1}, Saida::Previa}, {{2}, Saida::Previa}},
     {"le 101: 100 -G -G", "previa 101: 100 -G -G", "le 101: 100 -G -G", "previa 102: 100 -G -G"},
     "100 -G -G"},
    {"a preview after another session numbered goes on from the stored number",
     {kNova, kNova},
     {{{1}, Saida::Previa}, {{2}, Saida::Previa, nullptr, "UPDATE tavro_mat.nota_saida_sequencia SET sequencia_nota = 110"}},
     {"le 101: 100 -G -G", "previa 101: 100 -G -G", "le 111: 110 -G -G", "previa 111: 110 -G -G"},
     "110 -G -G"},
    {"printed from the preview, then the next preview of the run",
     {kNova, kNova},
     {{{1}, Saida::PreviaImprime}, {{2}, Saida::Previa}},
     {"le 101: 100 -G -G", "previa 101: 100 -G -G", "le 101: 100 -G -G trava", "confirmado: 101 101G -G",
      "imprime 101: 101 101G -G", "marca: 101 101G -G", "le 102: 101 101I -G", "previa 102: 101 101I -G"},
     "101 101I -G"},
    {"a text the carriage cuts prints, is recorded and then named",
     {kNova, kCortada},
     {{{1, 2}, Saida::Imprime, nullptr, nullptr, kAvisoCorte}},
     {"le 101: 100 -G -G trava", "le 102: 100 -G -G trava", "confirmado: 102 101G 102G", "imprime 101 102: 102 101G 102G",
      "marca: 102 101G 102G", std::string("mensagem ") + kAvisoCorte + ": 102 101I 102I"},
     "102 101I 102I"},
    {"a carriage narrower than the form rolls the numbers back",
     {kNova, kNova},
     {{{1, 2}, Saida::Imprime, "não cabe no carro da impressora, de 7 polegadas (TAVRO_PRINTER_CARRIAGE)", nullptr, nullptr, 7}},
     {"le 101: 100 -G -G trava", "le 102: 100 -G -G trava"},
     "100 -G -G"},
    {"a refusal rolls the numbers back and is shown after",
     {kNova, kRecusada},
     {{{1, 2}, Saida::Imprime, "aborta", nullptr, "A nota 2 foi recusada."}},
     {"le 101: 100 -G -G trava", "le 102: 100 -G -G trava", "mensagem A nota 2 foi recusada.: 100 -G -G"},
     "100 -G -G"},
    {"a company without a sequence row is refused, printed or previewed",
     {kNova, kSemSequencia},
     {{{1, 2}, Saida::Imprime, "A empresa 2 não tem sequência de notas fiscais de saída; a nota não foi impressa."},
      {{1, 2}, Saida::Previa, "A empresa 2 não tem sequência de notas fiscais de saída"}},
     {"le 101: 100 -G -G trava", "le 101: 100 -G -G"},
     "100 -G -G"},
    {"the set-up cancelled", {kNova}, {{{1}, Saida::Cancela, "aborta"}}, {}, "100 -G"},
    {"an empty selection", {kNova}, {{{}}}, {}, "100 -G"},
};

TEST_F(Corrida, EachReportNumbersCommitsOutputsAndMarksInThisOrder)
{
    exec("INSERT INTO tavro_mat.nota_saida_sequencia VALUES (1, 100)");
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nome);
        arranja(c.notas);
        Numerador previa(false, {}, le());
        for (const Relatorio& r : c.relatorios) {
            if (r.antes) {
                QSqlQuery q(fora);
                ASSERT_TRUE(q.exec(QString::fromUtf8(r.antes))) << q.lastError().text().toStdString();
            }
            std::string erro;
            try {
                relatorio(r, previa);
            } catch (const EAbort&) {
                erro = "aborta";
            } catch (const Exception& e) {
                erro = e.Message().toStdString();
            }
            if (r.erro) {
                EXPECT_NE(erro.find(r.erro), std::string::npos) << erro;
            } else {
                EXPECT_EQ(erro, "");
            }
            EXPECT_TRUE(dialogs.verify());
            EXPECT_FALSE(database->InTransaction());
            EXPECT_FALSE(rd.Aberto());
        }
        EXPECT_EQ(eventos, c.eventos);
        EXPECT_EQ(visto(), c.fim);
    }
}

// With a receiver of refusals installed, the refusal goes to it with the refused note, and no
// message is shown; the numbers are rolled back all the same.
TEST_F(Corrida, ARefusalGoesToTheInstalledReceiverWithItsNote)
{
    exec("INSERT INTO tavro_mat.nota_saida_sequencia VALUES (1, 100)");
    arranja({kNova, kRecusada});
    std::vector<std::pair<double, std::string>> recebidas;
    tavro::report::ScopedRefusals receptor(
        [&](const tavro::report::Refusal& r) { recebidas.emplace_back(r.document, r.reason.toStdString()); });
    Numerador previa(false, {}, le());
    EXPECT_THROW(relatorio({{1, 2}}, previa), EAbort);
    EXPECT_EQ(recebidas, (std::vector<std::pair<double, std::string>>{{2, "A nota 2 foi recusada."}}));
    EXPECT_TRUE(dialogs.verify());
    EXPECT_EQ(eventos, (std::vector<std::string>{"le 101: 100 -G -G trava", "le 102: 100 -G -G trava"}));
    EXPECT_EQ(visto(), "100 -G -G");
}

// The keys of the notes read, from the first or from the row the dataset stands on, leave it
// standing there: the run goes on from its own row.
TEST_F(Corrida, TheKeysReadLeaveTheDatasetOnItsRow)
{
    arranja({kNova, kNova, kNova});
    auto q = NovaQuery({"SELECT sequencial_nota_saida FROM tavro_mat.nota_saida ORDER BY sequencial_nota_saida"});
    q->Open();
    q->Next();
    EXPECT_EQ(ChavesLidas(*q, "SEQUENCIAL_NOTA_SAIDA", true), (QList<double>{1, 2, 3}));
    EXPECT_EQ(ChavesLidas(*q, "SEQUENCIAL_NOTA_SAIDA", false), (QList<double>{2, 3}));
    EXPECT_EQ(q->RecNo(), 2);
    EXPECT_FALSE(q->Eof());
    q->Last();
    q->Next();
    EXPECT_EQ(ChavesLidas(*q, "SEQUENCIAL_NOTA_SAIDA", false), QList<double>{}) << "past the last row";
}

}  // namespace
