#include "printing/standalone/corrida_avulsas.h"

#include "host/screens/nota_avulsa.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/query.h"
#include "platform/report/rdprint.h"
#include "platform/report/refusals.h"
#include "platform/ui/dialogs.h"
#include "printing/common/numeracao.h"
#include "printing/common/campos.h"
#include "printing/common/registro.h"

#include <cxxabi.h>
#include <cstdlib>
#include <optional>
#include <typeinfo>

namespace tavro::printing::standalone {

namespace {

QString NomeClasse(const QObject* o)
{
    int status = 0;
    char* nome = abi::__cxa_demangle(typeid(*o).name(), nullptr, nullptr, &status);
    const QString texto = QString::fromLatin1(status == 0 && nome ? nome : typeid(*o).name());
    std::free(nome);
    return texto;
}

// The note's titles take its number (the part of their old number from the first '-' kept).
void RenumeraTitulos(const QString& marca, double sequencial, double numero)
{
    auto bloco = NovaQuery({QStringLiteral("BEGIN ") + marca,
                            QStringLiteral("  SELECT TAVRO_FIN.RENUMERA_TITULOS_NOTA_SAIDA(:nota, :sequencial_nota_saida);"),
                            QStringLiteral("END;")});
    bloco->ParamByName(QStringLiteral("nota")).SetAsFloat(numero);
    bloco->ParamByName(QStringLiteral("sequencial_nota_saida")).SetAsFloat(sequencial);
    bloco->ExecSQL();
}

// The note stores its number where the layout writes it and its titles take it: the recording
// block's steps before the printed mark, but for the company's last number.
// uf: the address block's state the note stores (null: none); controlado: forms are controlled.
void GravaNumero(const Opcoes& o, const QString& marca, double sequencial, double numero, const std::optional<QString>& uf,
                 bool controlado)
{
    const bool serie = controlado && !o.serieControlada.isEmpty();
    QStringList linhas{QStringLiteral("BEGIN ") + marca};
    if (o.gravaNumeroNaNota)
        linhas << QStringLiteral("  UPDATE TAVRO_MAT.NOTA_SAIDA SET NOTA_SAIDA = :nota") +
                      (serie ? QStringLiteral(", SERIE = :serie") : QString())
               << QStringLiteral("   WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida;");
    if (uf)
        linhas << QStringLiteral("  UPDATE TAVRO_MAT.NOTA_SAIDA SET UF = :UF")
               << QStringLiteral("   WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida;");
    linhas << QStringLiteral("END;");
    if (linhas.size() > 2) {
        auto bloco = NovaQuery(linhas);
        bloco->ParamByName(QStringLiteral("nota")).SetAsFloat(numero);
        bloco->ParamByName(QStringLiteral("sequencial_nota_saida")).SetAsFloat(sequencial);
        if (serie)
            bloco->ParamByName(QStringLiteral("serie")).SetAsString(o.serieControlada);
        if (uf)
            bloco->ParamByName(QStringLiteral("UF")).SetAsString(*uf);
        bloco->ExecSQL();
    }
    if (o.renumeraTitulos)
        RenumeraTitulos(marca, sequencial, numero);
}

void MarcaImpressa(double sequencial)
{
    auto q = NovaQuery({QStringLiteral("UPDATE TAVRO_MAT.NOTA_SAIDA SET SITUACAO = 'I'"),
                        QStringLiteral(" WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida AND SITUACAO <> 'I'")});
    q->ParamByName(QStringLiteral("sequencial_nota_saida")).SetAsFloat(sequencial);
    q->ExecSQL();
}

// The highest company of the selected notes; while the host keeps the form choice of its calls,
// the one its first call read.
double MaiorEmpresaSelecionada()
{
    if (const std::optional<double> mantida = report::KeptFormChoice())
        return *mantida;
    auto q =
        NovaQuery({QStringLiteral(" SELECT max(codigo_empresa) codigo_empresa"), QStringLiteral("   FROM tavro_mat.nota_saida"),
                   QStringLiteral("  WHERE sequencial_nota_saida in (select numero from tavro.clausula_in where chave = 0)")});
    q->Open();
    const double empresa = q->IsEmpty() ? 0 : Valor(*q, "CODIGO_EMPRESA");
    report::KeepFormChoice(empresa);
    return empresa;
}

class Execucao {
public:
    Execucao(QObject* owner, TRDprint& rd, TQuery& notas, const Layout& layout)
        : m_owner(owner), m_rd(rd), m_notas(notas), m_layout(layout)
    {
    }

    void imprime()
    {
        EtapasRegistro etapas;
        etapas.monta = [&](bool numera) { monta(numera); };
        qsizetype marcadas = 0;  // the notes of m_impressas whose mark was recorded
        etapas.marca = [&] {
            for (marcadas = 0; marcadas < m_impressas.size(); ++marcadas)
                MarcaImpressa(m_impressas[marcadas]);
        };
        etapas.aMarcar = [&] { return m_impressas.mid(marcadas); };
        etapas.documentos = [&] { return m_colocadas; };
        etapas.pendentes = [&] { return ChavesLidas(m_notas, "SEQUENCIAL_NOTA_SAIDA", true); };
        ImprimeRegistrando(m_rd, etapas);
        if (m_recusa)
            MostraRecusa(*m_recusa);
    }

private:
    void monta(bool numera)
    {
        m_impressas.clear();
        m_colocadas.clear();
        m_recusa.reset();
        int colocadas = 0;
        const Opcoes& o = m_layout.opcoes;
        Numerador numerador(numera, o.ajustaNumero);
        const bool controlado = GetConfiguracao(QStringLiteral("controla_formulario")).toDouble() != 0;
        for (m_notas.First(); !m_notas.Eof(); m_notas.Next()) {
            const double sequencial = Valor(m_notas, "SEQUENCIAL_NOTA_SAIDA");
            const double empresa = Valor(m_notas, "CODIGO_EMPRESA");
            const Estado estado = EstadoAtual(sequencial, numera);
            const bool registra = estado.situacao != QLatin1String("I");
            NotaAvulsa nota{m_owner, m_rd, m_notas, estado.numero, o.consulta.marca};
            std::optional<QString> uf;
            if (m_layout.confere) {
                try {
                    m_layout.confere(nota);
                } catch (const ERecusa& recusa) {
                    if (colocadas == 0)
                        throw;
                    // The notes before it go out and are recorded; the run ends after them.
                    m_recusa = recusa;
                    return;
                }
            }
            if (registra) {
                // The recording writes the company's last number, taken or kept, under the lock.
                numerador.bloqueia();
                const bool sequencia =
                    estado.numero <= 0 && (o.numero == Numeracao::Sempre || (o.numero == Numeracao::Sequencia && !controlado) ||
                                           (o.numero == Numeracao::Controlada && controlado));
                if (sequencia) {
                    nota.numero = numerador.proximo(empresa);
                    if (o.gravaUf)
                        uf = Texto(m_notas, "UF_CLIENTE");
                } else {
                    if (o.gravaUltimoNumero)
                        ProximoNumeroNota(empresa);  // refuses a company without a sequence row
                    if (nota.numero <= 0)
                        SemNumero(sequencial);
                }
                VerificaNumeroLivre(empresa, nota.numero, sequencial);
            }
            // The number and the titles are stored before the note is placed, so its pages show
            // the titles as they are kept (and as a reprint shows them). A preview's titles take the
            // number it shows in its transaction, which is rolled back.
            if (registra && numera)
                GravaNumero(o, o.consulta.marca, sequencial, nota.numero, uf, controlado);
            else if (registra && o.renumeraTitulos)
                RenumeraTitulos(o.consulta.marca, sequencial, nota.numero);
            // The company's last number moves up to it, a number the note keeps too: a preview
            // numbers the notes after it as the print will.
            if (registra && o.gravaUltimoNumero)
                numerador.guarda(empresa, nota.numero);
            if (colocadas > 0)
                m_rd.NovaPagina();
            m_layout.imprime(nota);
            ++colocadas;
            m_colocadas << sequencial;
            if (registra)
                m_impressas << sequencial;
        }
    }

    QObject* m_owner;
    TRDprint& m_rd;
    TQuery& m_notas;
    const Layout& m_layout;
    QList<double> m_impressas;
    QList<double> m_colocadas;  // every note placed, reprints included
    std::optional<ERecusa> m_recusa;
};

}  // namespace

void ExecutaAvulsas(QObject* owner, TRDprint* rd, const Layout& layout)
{
    const Opcoes& o = layout.opcoes;
    if (!owner || !rd)
        throw Exception(QStringLiteral("A impressão da nota avulsa precisa da tela e do seu componente de impressão."));
    if (!o.repasses.empty()) {
        const double maior = MaiorEmpresaSelecionada();
        for (const Repasse& r : o.repasses)
            if (r.empresa == maior) {
                r.layout(owner, rd);
                Abort();
            }
    }
    auto* tela = dynamic_cast<TF_Nota_Avulsa*>(owner);
    if (!tela && (o.escolha == Escolha::PrintDialog1 || o.escolha == Escolha::PrintDialog1Setup))
        throw Exception(
            QStringLiteral("A impressão da nota avulsa espera a tela TF_Nota_Avulsa, recebeu %1.").arg(NomeClasse(owner)));
    auto* notas = new TQuery(owner);
    struct Libera {
        TQuery* q;
        ~Libera() { delete q; }
    } libera{notas};
    Corrida corrida{o.escolha, tela ? tela->PrintDialog1 : nullptr, o.pagina,
                    [&] {
                        notas->SetDatabaseName(QStringLiteral("Data_Base"));
                        notas->SQL().SetText(SqlNota(o.consulta).join(QLatin1Char('\n')));
                        ParametrosPropriedade(*notas, o.consulta);
                        notas->Open();
                        return !notas->Eof();
                    },
                    o.botaoPreview};
    // A selected note the statement leaves out for want of a row is named before the others print.
    corrida.antes = [&] {
        const QStringList faltas = NotasSemCadastro(o.consulta);
        if (!faltas.isEmpty())
            ui::MessageDlg(faltas.join(QLatin1Char('\n')), ui::MsgKind::Warning, ui::kOK);
    };
    if (!PreparaCorrida(*rd, corrida))
        return;
    Execucao(owner, *rd, *notas, layout).imprime();
}

}  // namespace tavro::printing::standalone
