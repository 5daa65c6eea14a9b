#pragma once
// The note sequence that every note family numbers from: TAVRO_MAT.NOTA_SAIDA_SEQUENCIA holds each
// company's last note number. Numbers are taken under its exclusive lock, inside the run's
// transaction of the recording rule (registro.h), which ends the lock at its commit.

#include <QString>
#include <functional>
#include <map>

namespace tavro::printing {

// The company's highest stored number plus one; raises when the company has no sequence row.
double ProximoNumeroNota(double empresa);

// Stores the number as the company's last one; the stored number never moves backwards.
void GravaUltimoNumero(double empresa, double numero);

// A note's stored state, read again when its report is built: another workstation may have
// numbered or printed it since the selection. Locked (FOR UPDATE) when trava.
struct Estado {
    QString situacao;
    double numero = 0;  // 0: none
};
Estado EstadoAtual(double sequencial, bool trava);

// A number may belong to one note of the company only; raises otherwise.
void VerificaNumeroLivre(double empresa, double numero, double sequencialNota);

// A number the user gave must fit the form's box of `digitos` digits; raises otherwise.
void VerificaCabeNoFormulario(double numero, int digitos);

// The numbers one report's documents take from a source, the step every family numbers through.
// For the printed report (numera): the sequence lock, taken once with the first number or by
// bloqueia, then each number read from what is stored (store each number before asking for the
// next). For a preview: no lock, and the numbers the print would take: each read from what is
// stored and, when higher, after the last number the print would have stored by then (the one
// taken before, or a number a document keeps, told by guarda); one numerator kept from report to
// report numbers a run's previews one after the other. The form's rule (ajusta) is applied to
// each number. fonte reads a company's next number as stored (the sequence's by default, which
// refuses a company without a sequence row).
class Numerador {
public:
    explicit Numerador(bool numera, std::function<double(double numero)> ajusta = {},
                       std::function<double(double empresa)> fonte = ProximoNumeroNota)
        : m_numera(numera), m_ajusta(std::move(ajusta)), m_fonte(std::move(fonte))
    {
    }
    // The sequence lock now, for a run that writes the company's last number also for documents
    // that keep theirs; once per report, and not for a preview.
    void bloqueia();
    double proximo(double empresa);
    // The company's last number moves up to numero (GravaUltimoNumero) for the print; a preview
    // counts the numbers after it.
    void guarda(double empresa, double numero);

private:
    bool m_numera;
    bool m_bloqueado = false;
    std::function<double(double)> m_ajusta;
    std::function<double(double)> m_fonte;
    std::map<double, double> m_previstos;  // a preview's next number by company
    std::map<double, double> m_pisos;      // and the least it can be after the numbers kept
};

}  // namespace tavro::printing
