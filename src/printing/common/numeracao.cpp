/*
 * Reads, checks and moves a company's note counter through short queries, and has Numerador hand
 * out numbers on top of them. In a print, proximo locks the table and reads the source, and guarda
 * stores the result; with the default source, two calls of proximo without guarda between them
 * read the same number. In a preview nothing is written: two maps by company stand in for what the
 * print would have stored. A check that fails raises an exception, which makes the run's
 * transaction roll back.
 */
#include "printing/common/numeracao.h"

#include "platform/core/exceptions.h"
#include "platform/db/query.h"
#include "platform/format/format_float.h"
#include "printing/common/campos.h"
#include "printing/common/registro.h"

#include <algorithm>
#include <cmath>

namespace tavro::printing {

double ProximoNumeroNota(double empresa)
{
    auto q = NovaQuery({QStringLiteral("Select Max(sequencia_nota) + 1 proxima_nota "),
                        QStringLiteral("  from tavro_mat.nota_saida_sequencia "),
                        QStringLiteral(" where codigo_empresa = :empresa ")});
    q->ParamByName(QStringLiteral("empresa")).SetAsFloat(empresa);
    q->Open();
    const TField* proxima = q->FieldByName(QStringLiteral("PROXIMA_NOTA"));
    // Max without a GROUP BY returns one row even when no row matches, so a company without a
    // sequence row shows as a null here, not as an empty result.
    if (proxima->IsNull())
        throw Exception(
            QStringLiteral("A empresa %1 não tem sequência de notas fiscais de saída; a nota não foi impressa.").arg(empresa));
    return proxima->AsFloat();
}

void GravaUltimoNumero(double empresa, double numero)
{
    // With 120 stored, keeping note 95 leaves 120, and keeping 121 moves it to 121.
    auto q =
        NovaQuery({QStringLiteral("UPDATE TAVRO_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = GREATEST(SEQUENCIA_NOTA, :nota)"),
                   QStringLiteral(" WHERE CODIGO_EMPRESA = :empresa")});
    q->ParamByName(QStringLiteral("nota")).SetAsFloat(numero);
    q->ParamByName(QStringLiteral("empresa")).SetAsFloat(empresa);
    q->ExecSQL();
}

void VerificaCabeNoFormulario(double numero, int digitos)
{
    // For 6 digits the limit is 1000000: 999999 passes and 1000000 is refused.
    if (numero >= std::pow(10.0, digitos))
        throw Exception(
            QStringLiteral("O número de nota %1 não cabe no campo do formulário (%2 dígitos); a nota não foi impressa.")
                .arg(QString::number(qint64(numero)))
                .arg(digitos));
}

Estado EstadoAtual(double sequencial, bool trava)
{
    auto q = NovaQuery(
        {QStringLiteral("SELECT SITUACAO, NOTA_SAIDA FROM TAVRO_MAT.NOTA_SAIDA"),
         QStringLiteral(" WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial") + (trava ? QStringLiteral(" FOR UPDATE") : QString())});
    q->ParamByName(QStringLiteral("sequencial")).SetAsFloat(sequencial);
    q->Open();
    if (q->IsEmpty())
        throw Exception(QStringLiteral("A nota %1 não existe mais; não foi impressa.").arg(sequencial));
    // A negative stored number becomes 0, which callers read as no number.
    return {Texto(*q, "SITUACAO"), std::max(0.0, Valor(*q, "NOTA_SAIDA"))};
}

void VerificaNumeroLivre(double empresa, double numero, double sequencialNota)
{
    // The note itself is left out of the count, so one that already holds this number is not
    // refused.
    auto q = NovaQuery({QStringLiteral("SELECT COUNT(*) QUANTIDADE FROM TAVRO_MAT.NOTA_SAIDA"),
                        QStringLiteral(" WHERE CODIGO_EMPRESA = :empresa AND NOTA_SAIDA = :nota"),
                        QStringLiteral("   AND SEQUENCIAL_NOTA_SAIDA <> :sequencial")});
    q->ParamByName(QStringLiteral("empresa")).SetAsFloat(empresa);
    q->ParamByName(QStringLiteral("nota")).SetAsFloat(numero);
    q->ParamByName(QStringLiteral("sequencial")).SetAsFloat(sequencialNota);
    q->Open();
    if (Valor(*q, "QUANTIDADE") > 0)
        throw Exception(QStringLiteral("O número de nota %1 já pertence a outra nota da empresa %2; a nota não foi impressa.")
                            .arg(FormatFloat(QStringLiteral("000000"), numero))
                            .arg(empresa));
}

void Numerador::bloqueia()
{
    if (!m_numera || m_bloqueado)
        return;
    // The exclusive lock of the sequence table; it lasts until the transaction ends.
    NovaQuery({QStringLiteral("Begin "), QStringLiteral("lock table tavro_mat.nota_saida_sequencia in exclusive mode; "),
               QStringLiteral("End; ")})
        ->ExecSQL();
    // Set only once the lock is granted, and never cleared: a printing Numerador must not outlive
    // the transaction that holds its lock.
    m_bloqueado = true;
}

double Numerador::proximo(double empresa)
{
    double numero;
    if (m_numera) {
        // The lock comes before the read; otherwise two workstations could read the same last
        // number.
        bloqueia();
        numero = m_fonte(empresa);
    } else {
        // What is stored counts too: the run may have printed notes since the last preview.
        numero = m_fonte(empresa);
        const auto previsto = m_previstos.find(empresa);
        if (previsto != m_previstos.end())
            numero = std::max(numero, previsto->second);
        const auto piso = m_pisos.find(empresa);
        // With 101 read from the source, 103 foreseen and a floor of 106, the preview takes 106
        // and foresees 107.
        if (piso != m_pisos.end())
            numero = std::max(numero, piso->second);
    }
    // Applied after the maximums, so the number foreseen next follows the adjusted one.
    if (m_ajusta)
        numero = m_ajusta(numero);
    // The print stores the number as the company's last one: the next one follows it.
    if (!m_numera)
        m_previstos[empresa] = numero + 1;
    return numero;
}

void Numerador::guarda(double empresa, double numero)
{
    if (m_numera) {
        GravaUltimoNumero(empresa, numero);
        return;
    }
    // A company's first entry starts at 0. Keeping 105 sets the floor to 106, and keeping 98 later
    // leaves it there.
    double& piso = m_pisos[empresa];
    piso = std::max(piso, numero + 1);
}

}  // namespace tavro::printing
